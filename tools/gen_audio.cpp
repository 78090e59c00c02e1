// Synthesises the game's ten clips (seven effects, three music loops) as 16-bit mono WAVs at
// 44.1 kHz. Everything is computed from fixed numbers and a fixed-seed noise generator, so a run
// reproduces the committed files in content/audio.
//
//   gen_audio <output folder>
//
// Music loops are rendered onto a ring: a note's tail that runs past the end continues at the
// start, and every voice keeps its own filter state, so the loop point is seamless.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Equal temperament with note 69 at 440 Hz. Twelve notes double the frequency, so 81 gives 880 Hz
// and 57 gives 220 Hz.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

/// xorshift32: the same noise on every machine.
class Noise {
public:
    // Xorshift can never leave a state of zero, so a zero seed is replaced by one.
    explicit Noise(std::uint32_t seed) : _state(seed ? seed : 1U) {}
    double Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        // The state runs from 1 to 4294967295; dividing by half that range and subtracting one
        // spreads it over -1 to 1.
        return static_cast<double>(_state) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t _state;
};

/// A mono buffer; a looping one wraps what is written past its end to the start.
class Track {
public:
    Track(double seconds, bool loop) : _samples(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0), _loop(loop) {}

    void Add(long index, double value) {
        const long n = static_cast<long>(_samples.size());
        if (_loop) {
            // The remainder keeps the sign of a negative index, so n is added and the remainder
            // taken again: with n = 100, -3 gives 97 and 205 gives 5.
            index = ((index % n) + n) % n;
        } else if (index < 0 || index >= n) {
            // A track that does not loop drops whatever falls outside it, so voices may be
            // rendered past its end.
            return;
        }
        // Adding is what mixes the voices. Sums may pass 1 here, since Master rescales the whole
        // track.
        _samples[static_cast<std::size_t>(index)] += value;
    }
    long size() const { return static_cast<long>(_samples.size()); }
    std::vector<double>& samples() { return _samples; }

private:
    std::vector<double> _samples;
    bool _loop;
};

/// Renders `seconds` of `voice(t)` (t in seconds from the start) into the track from `start`.
void Render(Track& track, double start, double seconds, const std::function<double(double)>& voice) {
    // The voice is called once per sample in rising time order, which its oscillators, filters and
    // noise depend on, as each call moves their state on by one sample.
    const long first = std::lround(start * kRate);
    const long count = std::lround(seconds * kRate);
    for (long i = 0; i < count; ++i) {
        track.Add(first + i, voice(static_cast<double>(i) / kRate));
    }
}

// Correction that rounds off the jump of a saw or square wave to reduce aliasing. It is nonzero
// only within one sample's phase step dt of the wrap: it climbs from -1 at t = 0 to 0 at t = dt,
// and from 0 at t = 1 - dt towards 1 just before the wrap.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

/// Band-limited oscillators with their own phase.
struct Oscillator {
    // Position within the cycle, kept in [0, 1) by Advance. PolyBlep relies on that range.
    double phase = 0.0;
    double Saw(double freq) {
        const double dt = freq / kRate;
        // At phase 0 the ramp gives -1 and the correction is -1 too, so the result is 0, the
        // middle of the jump.
        const double v = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        Advance(dt);
        return v;
    }
    double Square(double freq) {
        const double dt = freq / kRate;
        double v = phase < 0.5 ? 1.0 : -1.0;
        // The square jumps up at phase 0, where the correction is added, and down at 0.5, which
        // the half-cycle shift moves onto the wrap so that the same function can be subtracted
        // there.
        v += PolyBlep(phase, dt);
        v -= PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
        Advance(dt);
        return v;
    }
    double Sine(double freq) {
        const double v = std::sin(2.0 * kPi * phase);
        Advance(freq / kRate);
        return v;
    }
    double Triangle(double freq) {
        // Climbs from -1 at phase 0 to 1 at 0.5 and back. It has corners but no jumps, so it goes
        // without PolyBlep.
        const double v = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        Advance(freq / kRate);
        return v;
    }
    void Advance(double dt) {
        phase += dt;
        phase -= std::floor(phase);
    }
};

// One-pole smoother: each sample moves y a fraction of the way to the input, about 0.12 at a
// cutoff of 900 Hz. The fraction is worked out on every call, so the cutoff can sweep during a
// note while y carries on.
struct LowPass {
    double y = 0.0;
    double Process(double x, double cutoff) {
        const double a = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
        y += a * (x - y);
        return y;
    }
};

// Passes what the low-pass leaves out. Two in a row, as in Hat, cut the low end more steeply.
struct HighPass {
    LowPass low;
    double Process(double x, double cutoff) { return x - low.Process(x, cutoff); }
};

/// Chamberlin state-variable filter, band-pass output.
struct BandPass {
    double low = 0.0;
    double band = 0.0;
    double Process(double x, double centre, double q) {
        // The centre is capped at a sixth of the rate, 7350 Hz, where f reaches 1, because this
        // kind of filter turns unstable when f grows too large.
        const double f = 2.0 * std::sin(kPi * std::min(centre, kRate / 6.0) / kRate);
        low += f * band;
        // The order matters: low has just been updated from the previous band, and band is updated
        // from this value next. A larger q takes away less of the band, so the filter is narrower
        // and rings longer.
        const double high = x - low - band / q;
        band += f * high;
        return band;
    }
};

/// Attack, hold at 1 until `length`, then an exponential release.
double Envelope(double t, double attack, double length, double release) {
    // With an attack of zero this is never true for t from 0 up, so the division is not reached.
    // Pluck depends on that.
    if (t < attack) {
        return t / attack;
    }
    if (t < length) {
        return 1.0;
    }
    // The release is a time constant, not a duration: the level is about 0.37 after one of them.
    // Callers therefore render past the length; Bass adds 0.3 s for a release of 0.05 s, by which
    // time about 0.0025 is left.
    return std::exp(-(t - length) / release);
}

// Linear rise to 1 followed at once by an exponential fall, for struck sounds that have no hold.
// The decay is a time constant, as in Envelope.
double Decay(double t, double attack, double decay) { return t < attack ? t / attack : std::exp(-(t - attack) / decay); }

// ---- instruments -------------------------------------------------------------------------

void Kick(Track& track, double at, double amp) {
    Oscillator osc;
    Noise noise(0x4b1c);
    HighPass click;
    // The lambda copies the oscillator, noise and filter, and mutable lets it change its copies
    // from sample to sample. Each hit therefore starts from the same fresh state, and overlapping
    // hits do not disturb each other. The other instruments work the same way.
    Render(track, at, 0.45, [=](double t) mutable {
        // The pitch drops from 140 Hz at the strike towards 45 Hz.
        const double freq = 45.0 + 95.0 * std::exp(-t / 0.035);
        const double body = osc.Sine(freq) * Decay(t, 0.002, 0.16);
        const double tick = click.Process(noise.Next(), 3000.0) * Decay(t, 0.0005, 0.004);
        // tanh rounds off the peaks and keeps the hit within amp.
        return amp * std::tanh(1.6 * (body + 0.35 * tick));
    });
}

// Mixes a short falling tone with band-passed noise. The decay applies only to the noise, so it
// sets how long the rattle lasts while the tone keeps its own 50 ms fade.
void Snare(Track& track, double at, double amp, double decay, std::uint32_t seed) {
    Oscillator tone;
    Noise noise(seed);
    BandPass band;
    Render(track, at, 0.35, [=](double t) mutable {
        const double body = tone.Sine(185.0 + 40.0 * std::exp(-t / 0.02)) * Decay(t, 0.001, 0.05);
        const double rattle = band.Process(noise.Next(), 3200.0, 0.7) * Decay(t, 0.001, decay);
        return amp * (0.5 * body + 0.9 * rattle);
    });
}

void Hat(Track& track, double at, double amp, double decay, std::uint32_t seed) {
    Noise noise(seed);
    HighPass hp1;
    HighPass hp2;
    // After seven time constants less than a thousandth of the level is left, so the cut at the
    // end of the render is not heard.
    Render(track, at, decay * 7.0, [=](double t) mutable {
        return amp * hp2.Process(hp1.Process(noise.Next(), 6500.0), 6500.0) * Decay(t, 0.0005, decay);
    });
}

void Tom(Track& track, double at, double freq, double amp) {
    Oscillator osc;
    Render(track, at, 0.5, [=](double t) mutable {
        // Starts at one and a half times freq and settles onto it: a 165 Hz tom begins at 247.5
        // Hz.
        return amp * osc.Sine(freq * (1.0 + 0.5 * std::exp(-t / 0.03))) * Decay(t, 0.002, 0.14);
    });
}

// A saw with a sine an octave below it, through two low-pass stages. Their cutoff falls from 1650
// Hz towards 250 Hz, which gives each note a bright front and a dark body.
void Bass(Track& track, double at, double note, double length, double amp) {
    Oscillator saw;
    Oscillator sub;
    LowPass lp1;
    LowPass lp2;
    const double freq = Midi(note);
    Render(track, at, length + 0.3, [=](double t) mutable {
        const double cutoff = 250.0 + 1400.0 * std::exp(-t / 0.09);
        const double raw = 0.6 * saw.Saw(freq) + 0.5 * sub.Sine(freq * 0.5);
        return amp * lp2.Process(lp1.Process(raw, cutoff), cutoff) * Envelope(t, 0.004, length, 0.05);
    });
}

void SoftBass(Track& track, double at, double note, double length, double amp) {
    Oscillator tri;
    Oscillator sine;
    LowPass lp;
    const double freq = Midi(note);
    // The extra half second covers a little over four release constants of 0.12 s.
    Render(track, at, length + 0.5, [=](double t) mutable {
        const double raw = 0.6 * sine.Sine(freq) + 0.4 * tri.Triangle(freq);
        return amp * lp.Process(raw, 900.0) * Envelope(t, 0.01, length, 0.12);
    });
}

/// Soft plucked tone: triangle and sine, the brightness fading with the note.
void Pluck(Track& track, double at, double note, double length, double amp) {
    Oscillator tri;
    Oscillator sine;
    LowPass lp;
    const double freq = Midi(note);
    Render(track, at, length + 0.6, [=](double t) mutable {
        const double raw = 0.55 * tri.Triangle(freq) + 0.45 * sine.Sine(freq * 2.0);
        const double cutoff = 900.0 + 4000.0 * std::exp(-t / 0.08);
        // Decay shapes the pluck itself. Envelope stays at 1 until the length is reached and then
        // damps what still rings, so a short note ends sooner than its natural fade.
        return amp * lp.Process(raw, cutoff) * Decay(t, 0.003, 0.22) * Envelope(t, 0.0, length, 0.08);
    });
}

/// A chord of detuned saws, slow to swell and slow to fade.
void Pad(Track& track, double at, const std::vector<double>& notes, double length, double amp) {
    for (std::size_t n = 0; n < notes.size(); ++n) {
        for (int d = -1; d <= 1; ++d) {
            Oscillator osc;
            // Spreads the starting phases so the saws do not all jump at the same sample. For n =
            // 2 and d = 1 the sum is 1.29, which the next line wraps to 0.29.
            osc.phase = 0.31 * static_cast<double>(n) + 0.17 * d + 0.5;
            osc.phase -= std::floor(osc.phase);
            LowPass lp1;
            LowPass lp2;
            // Detunes by seven cents either way, a cent being 1/1200 of an octave: 440 Hz is
            // joined by about 438.2 and 441.8 Hz.
            const double freq = Midi(notes[n]) * std::pow(2.0, d * 7.0 / 1200.0);
            Render(track, at, length + 0.8, [=](double t) mutable {
                const double raw = osc.Saw(freq);
                // The division shares amp among the three saws of one note. Notes are not shared
                // out, so a bigger chord is louder.
                return amp / 3.0 * lp2.Process(lp1.Process(raw, 1100.0), 1100.0) * Envelope(t, 0.25, length, 0.3);
            });
        }
    }
}

/// Square lead with a little delayed vibrato.
void Lead(Track& track, double at, double note, double length, double amp) {
    Oscillator osc;
    Oscillator vibrato;
    LowPass lp1;
    LowPass lp2;
    const double freq = Midi(note);
    Render(track, at, length + 0.2, [=](double t) mutable {
        // No vibrato for the first 0.12 s, then a rise to the full 0.4 percent by 0.32 s; at 0.22
        // s the depth is 0.002.
        const double depth = t > 0.12 ? 0.004 * std::min((t - 0.12) / 0.2, 1.0) : 0.0;
        const double f = freq * (1.0 + depth * vibrato.Sine(5.5));
        const double raw = 0.7 * osc.Square(f);
        const double cutoff = 1800.0 + 2200.0 * std::exp(-t / 0.06);
        return amp * lp2.Process(lp1.Process(raw, cutoff), cutoff) * Envelope(t, 0.005, length, 0.04);
    });
}

/// Struck bell: a few partials, the upper ones dying sooner.
void Bell(Track& track, double at, double freq, double amp, double decay) {
    struct Partial {
        double ratio;
        double gain;
        double decay;
    };
    // Each row holds a multiple of the base frequency, a level and a share of the bell's decay.
    // The two upper ratios sit off whole numbers, which makes the tone metallic.
    const Partial partials[] = {{1.0, 1.0, 1.0}, {2.0, 0.45, 0.6}, {3.01, 0.2, 0.35}, {4.17, 0.1, 0.2}};
    for (const Partial& p : partials) {
        Oscillator osc;
        Render(track, at, decay * 5.0, [=](double t) mutable {
            return amp * p.gain * osc.Sine(freq * p.ratio) * Decay(t, 0.002, decay * p.decay);
        });
    }
}

// ---- output ------------------------------------------------------------------------------

/// Scales to `peak`, optionally after a gentle saturation that tames drum transients. Peaks stay
/// well under full scale: the mixer adds music and effects together and clips what goes over.
void Master(Track& track, double peak, double drive) {
    auto& s = track.samples();
    double max = 0.0;
    for (double v : s) {
        max = std::max(max, std::fabs(v));
    }
    // A silent track has no peak to divide by and stays as it is.
    if (max <= 0.0) {
        return;
    }
    for (double& v : s) {
        v /= max;
        if (drive > 0.0) {
            // Dividing by tanh(drive) maps 1 back to 1, so the loudest sample still ends at the
            // peak while quieter ones rise: with a drive of 1.2, 0.5 becomes about 0.64.
            v = std::tanh(drive * v) / std::tanh(drive);
        }
        v *= peak;
    }
}

/// Fades the first and last milliseconds of an effect so it never starts or stops with a click.
void FadeEdges(Track& track, double fadeIn, double fadeOut) {
    auto& s = track.samples();
    const long in = std::lround(fadeIn * kRate);
    const long out = std::lround(fadeOut * kRate);
    const long n = track.size();
    for (long i = 0; i < in && i < n; ++i) {
        // A linear ramp whose first factor is 0; a fade of 0.0005 s covers 22 samples.
        s[static_cast<std::size_t>(i)] *= static_cast<double>(i) / in;
    }
    for (long i = 0; i < out && i < n; ++i) {
        // Counts back from the end, so the very last sample is multiplied by 0.
        s[static_cast<std::size_t>(n - 1 - i)] *= static_cast<double>(i) / out;
    }
}

// WAV stores numbers low byte first, and shifting gives that order on any host: 44100, or 0xAC44,
// is written as 44 AC 00 00.
void PutLE(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFFU));
    }
}

bool WriteWav(const std::filesystem::path& file, Track& track) {
    std::ofstream out(file, std::ios::binary);
    if (!out) {
        return false;
    }
    const auto frames = static_cast<std::uint32_t>(track.size());
    // Two bytes per mono frame. The 3969 frames of Tap give 7938 data bytes and a RIFF size of
    // 7974.
    const std::uint32_t dataBytes = frames * 2U;
    out.write("RIFF", 4);
    PutLE(out, 36U + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLE(out, 16, 4);           // fmt chunk size
    PutLE(out, 1, 2);            // PCM
    PutLE(out, 1, 2);            // mono
    PutLE(out, kRate, 4);        // frames per second
    PutLE(out, kRate * 2, 4);    // bytes per second
    PutLE(out, 2, 2);            // bytes per frame
    PutLE(out, 16, 2);           // bits per sample
    out.write("data", 4);
    PutLE(out, dataBytes, 4);
    for (double v : track.samples()) {
        // Clamping first keeps the rounded value within 16 bits, from -32767 to 32767.
        const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        PutLE(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(q)) & 0xFFFFU, 2);
    }
    return static_cast<bool>(out);
}

// ---- effects -----------------------------------------------------------------------------

Track Tap() {
    Track track(0.09, false);
    Oscillator osc;
    Noise noise(0x7a9);
    HighPass hp;
    Render(track, 0.0, 0.09, [=](double t) mutable {
        const double freq = 900.0 + 900.0 * std::exp(-t / 0.012);
        const double body = osc.Sine(freq) * Decay(t, 0.001, 0.014);
        const double click = hp.Process(noise.Next(), 4000.0) * Decay(t, 0.0003, 0.0015);
        return body + 0.25 * click;
    });
    // The fade comes before Master, so the peak is measured on what the fade leaves and the clip
    // still reaches its target level.
    FadeEdges(track, 0.0005, 0.01);
    Master(track, 0.45, 0.0);
    return track;
}

Track Upgrade() {
    Track track(0.9, false);
    const double notes[] = {84, 88, 91, 96}; // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i) {
        // Notes start 70 ms apart, the last one louder and with twice the decay. Its render lasts
        // 1.6 s from 0.21 s, so the 0.9 s track cuts it short and the closing fade hides the cut.
        Bell(track, 0.07 * i, Midi(notes[i]), i == 3 ? 0.5 : 0.35, i == 3 ? 0.32 : 0.16);
    }
    // A soft octave shimmer under the last note.
    Bell(track, 0.21, Midi(84), 0.12, 0.3);
    FadeEdges(track, 0.001, 0.05);
    Master(track, 0.55, 0.0);
    return track;
}

Track UpgradeFail() {
    Track track(0.45, false);
    const double freqs[] = {196.0, 147.0};
    for (int i = 0; i < 2; ++i) {
        Oscillator osc;
        Oscillator wobble;
        LowPass lp;
        const double freq = freqs[i];
        // The second tone starts at 0.17 s, while the first is still fading, and ends at 0.43 s,
        // inside the track.
        Render(track, 0.17 * i, 0.26, [=](double t) mutable {
            const double f = freq * (1.0 + 0.012 * wobble.Sine(28.0));
            return lp.Process(osc.Square(f), 1600.0) * Envelope(t, 0.005, 0.15, 0.03);
        });
    }
    FadeEdges(track, 0.001, 0.02);
    Master(track, 0.38, 0.0);
    return track;
}

Track Punch() {
    Track track(0.28, false);
    Oscillator osc;
    Noise noise(0x9a11);
    LowPass lp;
    Render(track, 0.0, 0.28, [=](double t) mutable {
        const double freq = 55.0 + 110.0 * std::exp(-t / 0.025);
        const double body = osc.Sine(freq) * Decay(t, 0.001, 0.07);
        const double smack = lp.Process(noise.Next(), 1800.0) * Decay(t, 0.0005, 0.02);
        // Driving the sum into tanh thickens the hit. Only the shape matters here, as Master sets
        // the final level.
        return std::tanh(2.2 * (body + 1.4 * smack));
    });
    FadeEdges(track, 0.0005, 0.03);
    Master(track, 0.6, 0.0);
    return track;
}

Track Stab() {
    Track track(0.3, false);
    Noise noise(0x57ab);
    HighPass hp;
    Render(track, 0.0, 0.05, [=](double t) mutable { return hp.Process(noise.Next(), 2500.0) * Decay(t, 0.0005, 0.012); });
    const double ring[] = {2350.0, 3610.0, 5170.0};
    for (int i = 0; i < 3; ++i) {
        Oscillator osc;
        const double f = ring[i];
        Render(track, 0.004, 0.29, [=](double t) mutable {
            // The three partials get levels of 0.35, 0.175 and about 0.117. Each starts two
            // percent sharp and settles within a few hundredths of a second.
            return (0.35 / (1 + i)) * osc.Sine(f * (1.0 + 0.02 * std::exp(-t / 0.01))) * Decay(t, 0.001, 0.07);
        });
    }
    FadeEdges(track, 0.0005, 0.03);
    Master(track, 0.55, 0.0);
    return track;
}

Track Woosh() {
    Track track(0.42, false);
    Noise noise(0x3005);
    BandPass band;
    LowPass soften;
    Render(track, 0.0, 0.42, [=](double t) mutable {
        const double p = t / 0.42;
        // The power of 0.8 makes the sweep rise faster than it falls: the centre reaches its top
        // of 2650 Hz at p of about 0.42, just before the sound is loudest at 0.5.
        const double centre = 350.0 + 2300.0 * std::sin(kPi * std::pow(p, 0.8));
        const double shape = std::pow(std::sin(kPi * p), 2.0);
        // Air, not hiss: the band's leakage above the sweep is rolled off.
        return soften.Process(band.Process(noise.Next(), centre, 2.5), 2.0 * centre) * shape;
    });
    // No FadeEdges here, since the squared sine already starts at zero and ends next to it.
    Master(track, 0.5, 0.0);
    return track;
}

Track Collider() {
    Track track(0.7, false);
    // Modes of a free metal bar, the higher ones ringing shorter.
    struct Mode {
        double ratio;
        double gain;
        double decay;
    };
    const Mode modes[] = {{1.0, 1.0, 0.22}, {2.76, 0.6, 0.13}, {5.40, 0.35, 0.08}, {8.93, 0.2, 0.05}};
    for (const Mode& m : modes) {
        Oscillator osc;
        // The modes land at 520, about 1435, 2808 and about 4644 Hz.
        Render(track, 0.0, 0.7, [=](double t) mutable { return m.gain * osc.Sine(520.0 * m.ratio) * Decay(t, 0.001, m.decay); });
    }
    Noise noise(0xc1a6);
    HighPass hp;
    Render(track, 0.0, 0.01, [=](double t) mutable { return 0.6 * hp.Process(noise.Next(), 3000.0) * Decay(t, 0.0002, 0.002); });
    FadeEdges(track, 0.0005, 0.05);
    Master(track, 0.55, 0.0);
    return track;
}

// ---- music -------------------------------------------------------------------------------

struct Chord {
    // Both fields hold MIDI note numbers, passed to Midi by the instruments. The arpeggios index
    // into the tones, so a chord must have as many as its pattern expects.
    double bass;
    std::vector<double> tones;
};

/// Relaxed: 105 BPM, Cmaj7 Am7 Fmaj7 G6, pads, a plucked arpeggio and light drums.
Track MenuScene() {
    const double beat = 60.0 / 105.0;
    // Four bars of four beats, about 9.14 s at this tempo. Every loop here has this 16-beat
    // layout.
    Track track(16 * beat, true);
    const Chord chords[] = {
        {48, {60, 64, 67, 71}},
        {45, {57, 60, 64, 67}},
        {41, {53, 57, 60, 64}},
        {43, {55, 59, 62, 64}},
    };
    // Positions within a chord's tones, one per eighth note; the highest is 3, so each chord here
    // needs four tones.
    const int arp[] = {0, 1, 2, 3, 1, 2, 3, 2};
    for (int bar = 0; bar < 4; ++bar) {
        const double start = bar * 4 * beat;
        const Chord& c = chords[bar];
        // The hold stops 0.05 s before the bar ends, but the release sounds on into the next bar,
        // and from the last bar wraps round to the first.
        Pad(track, start, c.tones, 4 * beat - 0.05, 0.10);
        SoftBass(track, start, c.bass, 1.5 * beat, 0.35);
        // Seven semitones up is the fifth, on the third beat; twelve is the octave, leading into
        // the next bar.
        SoftBass(track, start + 2 * beat, c.bass + 7, 1.0 * beat, 0.28);
        SoftBass(track, start + 3.5 * beat, c.bass + 12, 0.4 * beat, 0.2);
        for (int step = 0; step < 8; ++step) {
            const double amp = step % 2 == 0 ? 0.16 : 0.11;
            Pluck(track, start + step * 0.5 * beat, c.tones[static_cast<std::size_t>(arp[step])] + 12, 0.45 * beat, amp);
        }
        for (int b = 0; b < 4; ++b) {
            if (b % 2 == 0) {
                Kick(track, start + b * beat, 0.45);
            } else {
                // A seed for each hit keeps repeated drums from sounding identical, yet is the
                // same on every run: bar 2, beat 1 adds 9 to the base.
                Snare(track, start + b * beat, 0.12, 0.04, 0x100U + static_cast<std::uint32_t>(bar * 4 + b));
            }
            Hat(track, start + (b + 0.5) * beat, 0.05, 0.025, 0x200U + static_cast<std::uint32_t>(bar * 4 + b));
        }
    }
    // Loops get no FadeEdges, which would put a dip of silence at the seam that the wrapped tails
    // bridge.
    Master(track, 0.38, 1.2);
    return track;
}

/// Driving: 140 BPM, Am F C G, four-on-the-floor, eighth-note bass and a square lead.
Track LevelScene1() {
    const double beat = 60.0 / 140.0;
    Track track(16 * beat, true);
    const Chord chords[] = {
        {45, {57, 60, 64}},
        {41, {53, 57, 60}},
        {48, {55, 60, 64}},
        {43, {55, 59, 62}},
    };
    // Semitones above the chord's bass note, one entry per eighth note of the bar.
    const int bassSteps[] = {0, 0, 12, 0, 0, 12, 0, 7};
    struct Note {
        // Start and length are counted in beats from the top of the bar, so the riff follows the
        // tempo; the pitch is a MIDI number.
        double beat;
        double note;
        double length;
    };
    const std::vector<Note> riff[] = {
        {{0.0, 76, 0.6}, {0.75, 74, 0.6}, {1.5, 72, 0.4}, {2.0, 69, 1.0}, {3.5, 72, 0.4}},
        {{0.0, 69, 0.6}, {0.75, 72, 0.6}, {1.5, 74, 1.0}, {3.0, 72, 0.8}},
        {{0.0, 76, 0.6}, {0.75, 79, 0.6}, {1.5, 76, 0.4}, {2.0, 74, 1.4}},
        {{0.0, 74, 0.6}, {0.75, 76, 0.6}, {1.5, 79, 0.4}, {2.0, 81, 1.2}, {3.5, 79, 0.4}},
    };
    for (int bar = 0; bar < 4; ++bar) {
        const double start = bar * 4 * beat;
        const Chord& c = chords[bar];
        Pad(track, start, c.tones, 4 * beat - 0.05, 0.05);
        for (int step = 0; step < 8; ++step) {
            Bass(track, start + step * 0.5 * beat, c.bass + bassSteps[step], 0.42 * beat, 0.42);
        }
        for (const Note& n : riff[bar]) {
            Lead(track, start + n.beat * beat, n.note, n.length * beat, 0.17);
        }
        for (int b = 0; b < 4; ++b) {
            const auto seed = static_cast<std::uint32_t>(bar * 4 + b);
            Kick(track, start + b * beat, 0.9);
            if (b % 2 == 1) {
                Snare(track, start + b * beat, 0.5, 0.11, 0x300U + seed);
            }
            Hat(track, start + b * beat, 0.05, 0.02, 0x400U + seed);
            // The last offbeat of the loop gets three times the usual decay, like an opened
            // hi-hat, and rings over into the first bar.
            const bool open = bar == 3 && b == 3;
            Hat(track, start + (b + 0.5) * beat, open ? 0.09 : 0.1, open ? 0.09 : 0.03, 0x500U + seed);
        }
    }
    Master(track, 0.38, 1.6);
    return track;
}

/// Tense: 126 BPM, Dm Bb Gm A, a sixteenth-note arpeggio, syncopated bass and a tom fill.
Track LevelScene2() {
    const double beat = 60.0 / 126.0;
    Track track(16 * beat, true);
    const Chord chords[] = {
        {38, {62, 65, 69}},
        {46, {58, 62, 65}},
        {43, {55, 58, 62}},
        {45, {57, 61, 64}},
    };
    // One entry per sixteenth note. The indices go up to 5 because the three chord tones are
    // doubled an octave higher below.
    const int arp[] = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 2, 3, 4, 5, 4, 3};
    const double bassBeats[] = {0.0, 0.75, 1.5, 2.0, 2.75, 3.5};
    for (int bar = 0; bar < 4; ++bar) {
        const double start = bar * 4 * beat;
        const Chord& c = chords[bar];
        // A copy, so the loop that appends the octaves does not grow the list it is walking.
        std::vector<double> tones = c.tones;
        for (double t : c.tones) {
            tones.push_back(t + 12);
        }
        for (int step = 0; step < 16; ++step) {
            const double amp = step % 4 == 0 ? 0.13 : 0.08;
            Pluck(track, start + step * 0.25 * beat, tones[static_cast<std::size_t>(arp[step])], 0.22 * beat, amp);
        }
        Pad(track, start, {c.tones[0] - 12, c.tones[1] - 12, c.tones[2] - 12}, 4 * beat - 0.05, 0.06);
        for (double b : bassBeats) {
            Bass(track, start + b * beat, c.bass, 0.6 * beat, 0.45);
        }
        const bool fill = bar == 3;
        for (double b : {0.0, 1.5, 2.5}) {
            // In the last bar the kick at 2.5 and the snare on the fourth beat drop out to make
            // room for the toms.
            if (!(fill && b > 2.0)) {
                Kick(track, start + b * beat, 0.85);
            }
        }
        for (int b = 0; b < 4; ++b) {
            const auto seed = static_cast<std::uint32_t>(bar * 4 + b);
            if (b % 2 == 1 && !(fill && b == 3)) {
                Snare(track, start + b * beat, 0.45, 0.11, 0x600U + seed);
            }
            for (int s = 0; s < 4; ++s) {
                // Four seeds per beat give the 64 hats of the loop their own numbers, 0x700 to
                // 0x73F. The accent falls on the offbeat, at s = 2.
                Hat(track, start + (b + 0.25 * s) * beat, s == 2 ? 0.07 : 0.035, 0.018, 0x700U + seed * 4U + static_cast<std::uint32_t>(s));
            }
        }
        if (fill) {
            const double toms[] = {165.0, 140.0, 118.0, 98.0};
            for (int i = 0; i < 4; ++i) {
                // Four falling toms at beats 2.5, 2.875, 3.25 and 3.625; the tail of the last one
                // wraps into the start of the loop.
                Tom(track, start + (2.5 + 0.375 * i) * beat, toms[i], 0.5);
            }
        }
    }
    Master(track, 0.38, 1.5);
    return track;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code ec;
    // An existing folder is fine. A failure is not reported here but shows when the first file
    // cannot be opened.
    std::filesystem::create_directories(folder, ec);
    // Each name becomes the file name, and the functions are called one at a time below, so only
    // one finished track is in memory at once.
    const std::pair<const char*, Track (*)()> clips[] = {
        {"Tap", Tap},         {"Upgrade", Upgrade},         {"UpgradeFail", UpgradeFail}, {"Punch", Punch},
        {"Stab", Stab},       {"Woosh", Woosh},             {"Collider", Collider},       {"MenuScene", MenuScene},
        {"LevelScene1", LevelScene1}, {"LevelScene2", LevelScene2},
    };
    for (const auto& [name, make] : clips) {
        Track track = make();
        const auto file = folder / (std::string(name) + ".wav");
        // The first failed file ends the run with status 1; clips written before it stay on disk.
        if (!WriteWav(file, track)) {
            std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
            return 1;
        }
        std::printf("%s: %.3f s\n", file.string().c_str(), static_cast<double>(track.size()) / kRate);
    }
    return 0;
}
