#pragma once
#include <map>
#include <memory>
#include <string>

#include "runtime/audio/audio_clip.h"
#include "services/i_audio_info.h"
#include "services/i_audio_manager.h"
#include "services/i_data_manager.h"
#include "services/once_task.h"

namespace Quill {

/// Keeps the player's music and sound switches in the record "quill_audio", loads every clip of
/// the sound table at initialisation and plays them through AudioPlayer. Play requests made
/// before every clip has loaded are dropped. Main thread only.
class DefaultAudioManager : public IAudioManager {
public:
    /// The saved settings, stored as {"music_enabled":…,"sound_enabled":…,"music_volume":…,"sound_volume":…}.
    struct Data {
        bool music_enabled = true;
        bool sound_enabled = true;
        float music_volume = 1.0F;
        float sound_volume = 1.0F;

        friend void to_json(Json& json, const Data& data);
        /// Members missing from the text keep their defaults; volumes are kept within 0 to 1.
        friend void ReadRecord(RecordReader& reader, Data& data);
    };

    static constexpr const char* kDataKey = "quill_audio";

    DefaultAudioManager(std::shared_ptr<IDataManager> dataManager, std::map<int, std::shared_ptr<IAudioInfo>> infos);

    /// Waits for the store, loads the record, pushes it to the player, then loads every clip at
    /// once and yields true when all have finished. Later calls return the same task.
    Task<bool> Initialize() override;
    void Destroy() override {}

    bool IsMusicEnabled() const override { return _data.music_enabled; }
    void SetMusicEnabled(bool value) override;
    bool IsSoundEnabled() const override { return _data.sound_enabled; }
    void SetSoundEnabled(bool value) override;
    /// Throws Runtime::Error for an id that is not in the sound table.
    void PlayMusic(int id) override;
    void PlaySound(int id) override;

    float MusicVolume() const { return _data.music_volume; }
    float SoundVolume() const { return _data.sound_volume; }

private:
    Task<bool> Run();
    Task<void> LoadClip(int id, std::string path);
    const IAudioInfo& Info(const char* method, int id) const;
    void Save();
    void PushMusicSettings();
    void PushSoundSettings();

    std::shared_ptr<IDataManager> _dataManager;
    std::map<int, std::shared_ptr<IAudioInfo>> _infos;
    std::map<int, std::shared_ptr<Runtime::AudioClip>> _clips;
    OnceTask<bool> _initializer;
    bool _loaded = false;
    bool _initialized = false;
    Data _data;
    float _bgmVolume = 1.0F;
};

} // namespace Quill
