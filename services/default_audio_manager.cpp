/*
 * Loads the saved audio settings and the clips, and passes settings and play requests to the
 * shared AudioPlayer. Run works in two stages: _loaded is set once the record is read and permits
 * changes to the switches, and _initialized is set once the clip loads finish and permits
 * playback. A changed switch goes to _data, then to the store, then to the player.
 */
#include "services/default_audio_manager.h"

#include <vector>

#include "runtime/core/errors.h"
#include "runtime/core/log.h"
#include "runtime/core/math_util.h"
#include "services/audio_player.h"
#include "services/routine_await_extensions.h"
#include "services/task_extensions.h"

namespace Quill {

void to_json(Json& json, const DefaultAudioManager::Data& data) {
    json = Json::object();
    json["music_enabled"] = data.music_enabled;
    json["sound_enabled"] = data.sound_enabled;
    json["music_volume"] = data.music_volume;
    json["sound_volume"] = data.sound_volume;
}

void ReadRecord(RecordReader& reader, DefaultAudioManager::Data& data) {
    reader.Bool("music_enabled", data.music_enabled);
    reader.Bool("sound_enabled", data.sound_enabled);
    reader.Float("music_volume", data.music_volume, 0.0F, 1.0F);
    reader.Float("sound_volume", data.sound_volume, 0.0F, 1.0F);
}

DefaultAudioManager::DefaultAudioManager(std::shared_ptr<IDataManager> dataManager,
                                         std::map<int, std::shared_ptr<IAudioInfo>> infos)
    : _dataManager(std::move(dataManager)), _infos(std::move(infos)) {}

Task<bool> DefaultAudioManager::Initialize() {
    return _initializer.Get([this] { return Run(); });
}

Task<bool> DefaultAudioManager::Run() {
    co_await _dataManager->Initialize();
    // The fresh Data is the fallback handed to the store, with both switches on and both volumes
    // 1.
    _data = _dataManager->Get<Data>(kDataKey, Data{});
    _loaded = true;
    // Pushed before the clips load, so the player already has the saved switches when playback
    // becomes possible.
    PushMusicSettings();
    PushSoundSettings();

    std::vector<Task<void>> loads;
    loads.reserve(_infos.size());
    for (const auto& [id, info] : _infos) {
        loads.push_back(LoadClip(id, info->Path()));
    }
    // The loads are awaited together, and _initialized must stay false until then because the play
    // methods read _clips without checking that a load has finished.
    co_await WhenAll(std::move(loads));
    _initialized = true;
    co_return true;
}

// The path is taken by value so that the coroutine owns its text while suspended.
Task<void> DefaultAudioManager::LoadClip(int id, std::string path) {
    // Missing or not a clip: the id plays nothing (AudioClip logs why).
    std::shared_ptr<Runtime::Asset> asset = co_await RoutineAwaitExtensions::GetAwaiter(Runtime::AudioClip::LoadAsync(path));
    // A failed cast stores null, so the id still gets an entry.
    _clips[id] = std::dynamic_pointer_cast<Runtime::AudioClip>(asset);
}

void DefaultAudioManager::SetMusicEnabled(bool value) {
    // Before loading, this compares with the default of true: SetMusicEnabled(true) returns
    // quietly, while SetMusicEnabled(false) goes on to the warning below.
    if (value == _data.music_enabled) {
        return;
    }
    if (!_loaded) {
        // Saving now would write defaults over the player's other saved switch.
        Runtime::Log::Warning("DefaultAudioManager: SetMusicEnabled: value = " + std::string(value ? "true" : "false") +
                              ": ignored, the settings are not loaded yet (call Initialize first).");
        return;
    }
    _data.music_enabled = value;
    // Saved before the push, and only on a real change, so repeated calls with the same value
    // write nothing.
    Save();
    PushMusicSettings();
}

void DefaultAudioManager::SetSoundEnabled(bool value) {
    if (value == _data.sound_enabled) {
        return;
    }
    // The record is saved whole, so the same guard as for music keeps defaults from replacing the
    // stored music switch.
    if (!_loaded) {
        Runtime::Log::Warning("DefaultAudioManager: SetSoundEnabled: value = " + std::string(value ? "true" : "false") +
                              ": ignored, the settings are not loaded yet (call Initialize first).");
        return;
    }
    _data.sound_enabled = value;
    Save();
    PushSoundSettings();
}

void DefaultAudioManager::PlayMusic(int id) {
    // This comes before the lookup, so an unknown id is dropped quietly until initialisation ends
    // and throws only afterwards.
    if (!_initialized) {
        return;
    }
    // The lookup must precede _clips[id], because operator[] would add an empty entry for an
    // unknown id.
    const IAudioInfo& info = Info("PlayMusic", id);
    // Kept as a field so that a later push, such as one from SetMusicEnabled, still uses the
    // current track's volume.
    _bgmVolume = info.Volume();
    PushMusicSettings();
    AudioPlayer::Instance().PlayMusic(_clips[id]);
}

void DefaultAudioManager::PlaySound(int id) {
    if (!_initialized) {
        return;
    }
    const IAudioInfo& info = Info("PlaySound", id);
    AudioPlayer::Instance().PlaySound(_clips[id], info.Volume());
}

const IAudioInfo& DefaultAudioManager::Info(const char* method, int id) const {
    auto it = _infos.find(id);
    // A null entry counts as missing; the caller's name is passed in so the error tells which
    // request failed.
    if (it == _infos.end() || !it->second) {
        throw Runtime::Error(std::string("DefaultAudioManager: ") + method + ": id = " + std::to_string(id) +
                             ": the sound table has no such entry.");
    }
    return *it->second;
}

void DefaultAudioManager::Save() { _dataManager->Set(kDataKey, _data); }

void DefaultAudioManager::PushMusicSettings() {
    AudioPlayer& player = AudioPlayer::Instance();
    if (player.IsMusicEnabled() != _data.music_enabled) {
        player.SetMusicEnabled(_data.music_enabled);
    }
    // The saved volume scales the track's own: 0.5 saved and 0.8 for the track give 0.4. Until a
    // track is played the factor is 1.
    const float volume = _data.music_volume * _bgmVolume;
    // Compared approximately because a product of floats can differ by rounding alone.
    if (!Runtime::Mathf::Approximately(player.MusicVolume(), volume)) {
        player.SetMusicVolume(volume);
    }
}

void DefaultAudioManager::PushSoundSettings() {
    AudioPlayer& player = AudioPlayer::Instance();
    if (player.IsSoundEnabled() != _data.sound_enabled) {
        player.SetSoundEnabled(_data.sound_enabled);
    }
    // Unlike music, the saved sound volume is pushed as it is, with no factor from a table entry.
    if (!Runtime::Mathf::Approximately(player.SoundVolume(), _data.sound_volume)) {
        player.SetSoundVolume(_data.sound_volume);
    }
}

} // namespace Quill
