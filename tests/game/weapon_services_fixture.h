/*
 * Puts real saved data and a recording audio service behind the game's and the library's service
 * locators for the length of one test. The constructor builds the store on the engine's
 * preferences, wraps it in the game's data manager, registers that, and then hands the recorder to
 * the library's locator. Code under test reaches both through the locators, while the test reads
 * the same objects through the shared pointers kept here.
 */
#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "game/manager/data_manager.h"
#include "game/manager/level_manager.h"
#include "game/manager/service_locator.h"
#include "tests/support/physics_fixture.h"
#include "services/default_data_manager.h"
#include "services/i_audio_manager.h"
#include "services/service_locator.h"

namespace KarvoTest {

/// Records the sounds played through the library audio service.
class RecordingAudio : public Quill::IAudioManager {
public:
    std::vector<int> sounds;
    Quill::Task<bool> Initialize() override { return Quill::FromResult(true); }
    void Destroy() override {}
    bool IsMusicEnabled() const override { return true; }
    void SetMusicEnabled(bool) override {}
    bool IsSoundEnabled() const override { return true; }
    void SetSoundEnabled(bool) override {}
    void PlayMusic(int) override {}
    void PlaySound(int id) override { sounds.push_back(id); }

    // Duplicates count: an id played twice gives 2, and an id that was not played gives 0.
    long Count(int id) const { return std::count(sounds.begin(), sounds.end(), id); }
};

/// Weapons as a campaign match meets them: saved data registered, sounds recorded, no gravity.
class WeaponServicesTest : public PhysicsTest {
protected:
    using LevelManager = Karvo::Manager::LevelManager;

    WeaponServicesTest() {
        store = std::make_shared<Quill::DefaultDataManager>(engine->preferences());
        dataManager = std::make_shared<Karvo::Manager::DataManager>(store);
        Karvo::Manager::ServiceLocator::AddService(dataManager);
        audio = std::make_shared<RecordingAudio>();
        Quill::ServiceLocator::Provide(audio);
        LevelManager::currentMode = LevelManager::GameMode::Campaign;
        Runtime::Physics2D::SetGravity({0.0F, 0.0F});
    }
    // The body runs before the members and the PhysicsTest base are destroyed, so the locators are
    // reset while the engine still exists. The mode is static and would otherwise carry over into
    // the next test.
    ~WeaponServicesTest() override {
        Karvo::Manager::ServiceLocator::Reset();
        Quill::ServiceLocator::Reset();
        LevelManager::currentMode = LevelManager::GameMode::Campaign;
    }

    std::shared_ptr<Quill::IDataManager> store;
    std::shared_ptr<Karvo::Manager::DataManager> dataManager;
    std::shared_ptr<RecordingAudio> audio;
};

} // namespace KarvoTest
