#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/entities/health.h"
#include "game/entities/health_bar.h"
#include "game/entities/i_joystick_steering.h"
#include "game/entities/i_limb_ik.h"
#include "game/entities/i_locomotion.h"
#include "game/entities/i_target_steering.h"
#include "game/entities/ragdoll.h"
#include "game/entities/stun_effect.h"
#include "game/entities/weapon.h"
#include "game/manager/data_manager.h"
#include "game/manager/level_manager.h"
#include "game/manager/service_locator.h"
#include "runtime/core/game_object.h"
#include "runtime/render/sprite_renderer.h"
#include "services/default_data_manager.h"
#include "tests/support/engine_fixture.h"

namespace KarvoTest {

/// Records what the fighter hands to the arm aiming.
class RecordingLimbIK : public Engine::Entities::ILimbIK {
public:
    struct Chain {
        Runtime::GameObject* weapon;
        Runtime::GameObject* lower;
        Runtime::GameObject* upper;
    };
    std::vector<Chain> chains;
    std::vector<bool> activeCalls;

    void SetWeapon(Runtime::GameObject* weapon, Runtime::GameObject& lower, Runtime::GameObject& upper) override {
        chains.push_back({weapon, &lower, &upper});
    }
    void SetActive(bool value) override { activeCalls.push_back(value); }
    bool IsAiming() const override { return aiming; }
    void SetAiming(bool value) override { aiming = value; }
    bool aiming = false;
};

/// Records what the fighter hands to its locomotion.
class RecordingLocomotion : public Runtime::Component, public Engine::Entities::ILocomotion {
public:
    std::vector<Engine::Entities::Weapon*> equipped;
    int justAppear = 0;
    void OnWeaponEquipped(Engine::Entities::Weapon& weapon) override { equipped.push_back(&weapon); }
    void SetJustAppear() override { ++justAppear; }
};

/// Stands for both kinds of steering (controller or aim follower).
class RecordingSteering : public Runtime::Component,
                          public Engine::Entities::IJoystickSteering,
                          public Engine::Entities::ITargetSteering {
public:
    std::vector<Joystick*> joysticks;
    std::vector<Ragdoll*> players;
    void SetJoystick(Joystick* joystick) override { joysticks.push_back(joystick); }
    void SetPlayer(Ragdoll* player) override { players.push_back(player); }
};

/// Answers nothing; the level data only needs it to exist.
class SilentRemoteConfig : public Quill::IRemoteConfigManager {
public:
    Quill::Task<bool> Initialize() override { return Quill::FromResult(true); }
    void Destroy() override {}
    std::string GetString(const std::string& key) override { return key; }
};

/// A bar object: a frame `width` wide and a full fill, floating over `parent`.
inline Engine::UI::HealthBar& MakeHealthBar(Runtime::GameObject& parent, float width = 2.0F) {
    auto& object = Runtime::GameObject::Create("HealthBar");
    auto& background = Runtime::GameObject::Create("Background", &object.transform()).AddComponent<Runtime::SpriteRenderer>();
    background.size = {width, 0.3F};
    auto& fill = Runtime::GameObject::Create("Fill", &object.transform()).AddComponent<Runtime::SpriteRenderer>();
    fill.size = {width, 0.3F};
    fill.transform().SetLocalPosition({0.0F, 0.1F});
    auto& bar = object.AddComponent<Engine::UI::HealthBar>();
    bar.background = &background;
    bar.bar = &fill;
    bar.parent = &parent;
    return bar;
}

/// The parts of a hand-made fighter tree.
struct Fighter {
    Runtime::GameObject* root = nullptr;
    Ragdoll* ragdoll = nullptr;
    Engine::Components::Health* health = nullptr;
    Engine::Components::StunEffect* stun = nullptr;
    Engine::UI::HealthBar* bar = nullptr;
    RecordingLimbIK* limbIK = nullptr;
    RecordingLocomotion* locomotion = nullptr;
    RecordingSteering* controller = nullptr;
    RecordingSteering* follower = nullptr;
    /// Index i holds WeaponType i + 1.
    std::array<Engine::Entities::Weapon*, 6> weapons{};
    /// The Sword's grip, whose blade part is its mainWeapon.
    Engine::Entities::Weapon* swordBlade = nullptr;

    Engine::Entities::Weapon& WeaponOf(Engine::Entities::WeaponType type) const {
        return *weapons.at(static_cast<std::size_t>(type) - 1);
    }
};

/// A headless engine with the saved data registered and a builder of fighters from small trees.
class FighterTest : public EngineTest {
protected:
    FighterTest() {
        store = std::make_shared<Quill::DefaultDataManager>(engine->preferences());
        dataManager = std::make_shared<Karvo::Manager::DataManager>(store);
        Karvo::Manager::ServiceLocator::AddService(dataManager);
        Karvo::Manager::LevelManager::currentMode = Karvo::Manager::LevelManager::GameMode::Campaign;
    }
    ~FighterTest() override {
        Karvo::Manager::ServiceLocator::Reset();
        Karvo::Manager::LevelManager::currentMode = Karvo::Manager::LevelManager::GameMode::Campaign;
    }

    /// Registers level data with the given health-bar setting.
    void RegisterLevelData(bool healthBarOn) {
        auto levels = std::make_shared<Karvo::Manager::LevelManager>(store, std::make_shared<SilentRemoteConfig>());
        levels->data.healthBarOn = healthBarOn;
        Karvo::Manager::ServiceLocator::AddService(levels);
    }

    /// Root (Ragdoll, Health, StunEffect, locomotion, controller), the right and left arms, six
    /// weapons (Boxer shown by default), an aim object (arm aiming, follower), a location and a bar.
    Fighter MakeFighter(Engine::Entities::FactionType faction, const std::string& name = "Fighter") {
        using Engine::Entities::Weapon;
        Fighter f;
        f.root = &Runtime::GameObject::Create(name);
        Runtime::Transform* rootT = &f.root->transform();
        // The fighter finds its health and stun at Awake: they come first, as in the template.
        f.health = &f.root->AddComponent<Engine::Components::Health>();
        f.stun = &f.root->AddComponent<Engine::Components::StunEffect>();
        f.ragdoll = &f.root->AddComponent<Ragdoll>();
        f.locomotion = &f.root->AddComponent<RecordingLocomotion>();
        f.controller = &f.root->AddComponent<RecordingSteering>();

        Ragdoll& r = *f.ragdoll;
        r.factionType = faction;
        r.UpperArmR = &Runtime::GameObject::Create("UpperArmR", rootT);
        r.lowerArmR = &Runtime::GameObject::Create("LowerArmR", &r.UpperArmR->transform());
        r.UpperArmL = &Runtime::GameObject::Create("UpperArmL", rootT);
        r.lowerArmL = &Runtime::GameObject::Create("LowerArmL", &r.UpperArmL->transform());
        const char* names[] = {"Boxer", "Soccer", "Sword", "Lancer", "Spear", "Axe"};
        for (int i = 0; i < 6; ++i) {
            auto& object = Runtime::GameObject::Create(names[i], &r.lowerArmR->transform());
            auto& weapon = object.AddComponent<Weapon>();
            weapon.type = static_cast<Engine::Entities::WeaponType>(i + 1);
            weapon.SetType(Engine::Entities::EntityType::Weapon);
            f.weapons[static_cast<std::size_t>(i)] = &weapon;
            r.weaponList.emplace_back(&weapon);
            object.SetActive(i == 0);
        }
        auto& blade = Runtime::GameObject::Create("SwordBlade", &f.WeaponOf(Engine::Entities::WeaponType::Sword).transform());
        f.swordBlade = &blade.AddComponent<Weapon>();
        f.WeaponOf(Engine::Entities::WeaponType::Sword).mainWeapon = f.swordBlade;
        r.weapon = f.weapons[0];

        auto& aim = Runtime::GameObject::Create("Aim", rootT);
        f.limbIK = &aim.AddComponent<RecordingLimbIK>();
        f.follower = &aim.AddComponent<RecordingSteering>();
        r.limbIK = f.limbIK;
        f.stun->limbIK = f.limbIK;
        r.location = &Runtime::GameObject::Create("Location", rootT);

        f.bar = &MakeHealthBar(*f.root);
        f.health->bar = f.bar;
        return f;
    }

    std::shared_ptr<Quill::IDataManager> store;
    std::shared_ptr<Karvo::Manager::DataManager> dataManager;
};

} // namespace KarvoTest
