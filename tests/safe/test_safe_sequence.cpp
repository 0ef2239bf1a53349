// A round's sequence through the platform's real audio path (OpenAL Soft in loopback,
// one frame's worth of sound mixed per frame on the fake clock): the overlay ends 1 s
// plus the tones' lengths (plus 0.75 s each on bonus) plus 2 s per silence after the
// sequence starts, each sound starting in the mix as the one before it ends (the pack's
// own sounds too, at the lengths mpg123 decodes); a sound three times in a sequence
// sounds three times; a sound whose file is missing ends its step with an error
// instead of holding the chain.
#include "app/shell/VelmoriaBeacon.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "games/safe/SequenceGenerator.h"
#include "platform/audio/Audio.h"
#include "tests/safe/SafeGameTestSupport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace test_safe_game::test_safe_sequence {

namespace {

constexpr int RATE = 44100;
constexpr int FPS = 60;

// What the loopback device has mixed: one entry per frame, whether it was loud, and
// the left channel's samples.
struct Mixed {
    std::vector<bool> loud;
    std::vector<float> left;
};
Mixed& mixed() {
    static Mixed m;
    return m;
}

class SafeSequenceTiming : public SafeGameTest {
protected:
    void SetUp() override {
        // The device must be the loopback one before the host's application opens it.
        static bool audio = [] {
            ::setenv("LP_NUM_THREADS", "0", 0);
            return ::platform::audio::initialize(::platform::audio::DeviceMode::Loopback, RATE);
        }();
        ASSERT_TRUE(audio);
        static bool hooked = [] {
            // As much sound as the clock advanced: a wait's long frames mix their whole
            // length, so that a round's own sounds have ended in the mix when it moves on.
            ruv::backend::HeadlessHarness& harness = test::ScreenHost::get().harness();
            static int64_t mixedUntil = harness.now();
            harness.onFrameDrawn([&harness] {
                const int64_t now = harness.now();
                const int n = static_cast<int>((now - mixedUntil) * RATE / 1'000'000'000);
                mixedUntil += static_cast<int64_t>(n) * 1'000'000'000 / RATE;
                std::vector<float> out(2 * static_cast<size_t>(std::max(n, 0)));
                if (n > 0) ::platform::audio::renderLoopback(out.data(), n);
                float peak = 0;
                for (float v : out) peak = std::max(peak, std::fabs(v));
                mixed().loud.push_back(peak > 0.01f);
                for (size_t i = 0; i < out.size(); i += 2) mixed().left.push_back(out[i]);
            });
            return true;
        }();
        ASSERT_TRUE(hooked);
        SafeGameTest::SetUp();
        shell::VelmoriaBeacon::start(String());
    }
    void TearDown() override {
        for (const std::string& file : replaced)
            if (std::filesystem::exists(file + ".orig")) std::filesystem::rename(file + ".orig", file);
        shell::VelmoriaBeacon::stop();
        SafeGameTest::TearDown();
    }

    // The sound's file in the unpacked pack, kept aside for TearDown to put back.
    std::string packFile(const safe::SafeSounds& sound) {
        std::string flat = sound.getSoundPath().toUtf8();
        std::replace(flat.begin(), flat.end(), '/', '.');
        const std::string file =
            loader::VelmoriaAbstractFileManager::getFileStoragePath(loader::AssetsStorageType::EXTERNAL).toUtf8() +
            "/game/safe/" + flat;
        if (!std::filesystem::exists(file + ".orig")) std::filesystem::copy_file(file, file + ".orig");
        replaced.push_back(file);
        return file;
    }
    // Puts a tone of exactly `seconds` (16-bit PCM, which the platform reads by its
    // header whatever the name) in place of the sound's file.
    void toneFor(const safe::SafeSounds& sound, double seconds, double amplitude = 12000) {
        const std::string file = packFile(sound);
        const int32_t n = static_cast<int32_t>(std::lround(seconds * RATE));
        std::string wav = "RIFF";
        auto u32 = [&wav](uint32_t v) {
            for (int k = 0; k < 4; ++k) wav.push_back(static_cast<char>(v >> (8 * k)));
        };
        auto u16 = [&wav](uint32_t v) {
            for (int k = 0; k < 2; ++k) wav.push_back(static_cast<char>(v >> (8 * k)));
        };
        u32(36 + 2 * static_cast<uint32_t>(n));
        wav += "WAVEfmt ";
        u32(16), u16(1), u16(1), u32(RATE), u32(2 * RATE), u16(2), u16(16);
        wav += "data";
        u32(2 * static_cast<uint32_t>(n));
        for (int32_t i = 0; i < n; ++i)
            u16(static_cast<uint16_t>(static_cast<int16_t>(amplitude * std::sin(2 * M_PI * 440.0 * i / RATE))));
        std::ofstream(file, std::ios::binary | std::ios::trunc) << wav;
    }
    std::vector<std::string> replaced;

    static const safe::SafeSounds& instrument(int32_t ordinal) { return *safe::SafeSounds::values()[static_cast<size_t>(ordinal)]; }

    struct Played {
        int frames = 0;      // from the start until the overlay hid
        int loudFrames = 0;  // frames the device mixed sound in
        size_t firstSample = 0;  // the mix's sample at the start
    };
    // Plays the sequence on the game's overlay, counting frames until it hides.
    Played play(SafeGame& game, const safe::Sounds& sequence, const safe::Sounds& toSequence, int32_t again) {
        auto puzzle = ruv::make<safe::SafeSequence>(sequence, toSequence, toSequence, toSequence.front(), again);
        // The round's own sounds die away first, so that the mix holds this sequence alone.
        for (int quiet = 0, f = 0; quiet < 3 && f < 300; ++f) {
            test::ScreenHost::waitStep(host->harness(), f);
            quiet = mixed().loud.back() ? 0 : quiet + 1;
        }
        test::ScreenHost::endWait(host->harness());
        const size_t from = mixed().loud.size();
        const size_t firstSample = mixed().left.size();
        game.playSoundSequence(puzzle);
        Ref<safe::SequenceGenerator> overlay = game.getSequenceGenerator();
        Played p;
        p.firstSample = firstSample;
        // Frames as in a wait: the sounds mix on every one, drawn or not.
        while (overlay->isVisible() && p.frames < 1200) {
            test::ScreenHost::waitStep(host->harness(), p.frames);
            ++p.frames;
        }
        // The last sound's tail is mixed while the overlay is still up.
        for (size_t i = from; i < mixed().loud.size(); ++i) p.loudFrames += mixed().loud[i];
        test::ScreenHost::endWait(host->harness());
        return p;
    }
    static int frames(float seconds) { return static_cast<int>(std::lround(seconds * FPS)); }
    // The sequence runs on one clock from its start: the overlay hides in the frame
    // after the one that reaches the end, whatever the number of sounds and pauses.
    static constexpr int HAND_OVER = 1;
};

TEST_F(SafeSequenceTiming, SequenceEndsAfterItsSoundsDelaysAndSilences) {
    const safe::SafeSounds& S = safe::SafeSounds::SILENCE;
    const auto &a = instrument(0), &b = instrument(5), &c = instrument(9);
    const float da = 0.5f, db = 0.25f, dc = 1.0f / 3;
    toneFor(a, da);
    toneFor(b, db);
    toneFor(c, dc);
    struct Case {
        const GameDifficulty* difficulty;
        safe::Sounds sequence, toSequence;
        int32_t again;
        int sounds;      // entries that sound, repeats included
        int pauses;      // silences and bonus waits
        float expected;  // seconds
        float sounding;  // seconds of tone heard
    };
    const Case cases[] = {
        {&GameDifficulty::EASY, {&a, &b}, {&a, &b}, 0, 2, 0, 1 + da + db, da + db},
        {&GameDifficulty::EASY, {&a, &S, &b}, {&a, &b}, 0, 2, 1, 1 + da + 2 + db, da + db},
        {&GameDifficulty::EASY, {&c, &c, &c}, {&c}, 0, 3, 0, 1 + 3 * dc, 3 * dc},
        {&GameDifficulty::EASY, {&a, &b, &S}, {&a, &b}, 2, 4, 1, 1 + da + db + 2 + da + db, 2 * (da + db)},
        {&GameDifficulty::EASY, {&S, &S, &a}, {&a}, 0, 1, 2, 1 + 2 + 2 + da, da},
        {&GameDifficulty::BONUS, {&a, &b, &c}, {&a, &b, &c}, 0, 3, 3, 1 + da + db + dc + 3 * 0.75f, da + db + dc},
    };
    for (const Case& k : cases) {
        steps->clear();
        auto game = start(*k.difficulty);
        ASSERT_TRUE(game);
        ASSERT_TRUE(waitPlayed(1)) << "the round's own sequence";
        const Played p = play(*game, k.sequence, k.toSequence, k.again);
        SCOPED_TRACE(::testing::Message() << k.difficulty->name().toUtf8() << ", " << k.sequence.size()
                                          << " entries, again " << k.again << ": " << p.frames << " frames, "
                                          << p.loudFrames << " sounding");
        EXPECT_NEAR(p.frames, frames(k.expected) + HAND_OVER, 1) << "expected " << k.expected << " s";
        // A repeated sound sounds each time (once would leave two thirds silent).
        EXPECT_NEAR(p.loudFrames, frames(k.sounding), 2 * k.sounds) << "every entry sounds for its whole length";
        host->dispose();
    }
}

// Where each sound begins in the mix, in seconds from the start: the level of each
// 128-sample block (longer than the tone's period) changes to a new loud level.
std::vector<double> onsets(size_t firstSample) {
    const std::vector<float>& left = mixed().left;
    constexpr size_t BLOCK = 128;
    std::vector<float> level;
    for (size_t b = firstSample; b + BLOCK <= left.size(); b += BLOCK) {
        float peak = 0;
        for (size_t i = b; i < b + BLOCK; ++i) peak = std::max(peak, std::fabs(left[i]));
        level.push_back(peak);
    }
    const float loudest = level.empty() ? 0 : *std::max_element(level.begin(), level.end());
    std::vector<double> out;
    float steady = 0;  // the level the mix has held
    for (size_t b = 0; b < level.size(); ++b) {
        if (std::fabs(level[b] - steady) < 0.15f * loudest) continue;
        // A change that holds for the next block too, into sound: a new sound began.
        if (b + 1 < level.size() && std::fabs(level[b + 1] - level[b]) < 0.15f * loudest && level[b] > 0.1f * loudest)
            out.push_back(static_cast<double>(b * BLOCK) / RATE);
        steady = level[b];
    }
    return out;
}

// Every sound starts when the one before it has ended (plus the bonus wait or a
// silence), the first one second after the start: read from the mixed sound, where no
// frame of hand-over may add up along the sequence. Neighbours differ in loudness so
// that each start shows in the mix.
TEST_F(SafeSequenceTiming, EachSoundStartsAsThePreviousEndsInTheMix) {
    const safe::SafeSounds& S = safe::SafeSounds::SILENCE;
    const auto &a = instrument(1), &b = instrument(6), &c = instrument(10);
    const double da = 0.4, db = 0.3, dc = 0.55;
    toneFor(a, da, 5000);
    toneFor(b, db, 15000);
    toneFor(c, dc, 9000);
    struct Case {
        const GameDifficulty* difficulty;
        safe::Sounds sequence, toSequence;
        std::vector<double> starts;  // seconds
    };
    const double w = 0.75;
    const Case cases[] = {
        {&GameDifficulty::EASY, {&a, &b, &c, &a, &b, &c, &a, &b}, {&a, &b, &c},
         {1, 1 + da, 1 + da + db, 1 + da + db + dc, 1 + 2 * da + db + dc, 1 + 2 * da + 2 * db + dc,
          1 + 2 * da + 2 * db + 2 * dc, 1 + 3 * da + 2 * db + 2 * dc}},
        {&GameDifficulty::EASY, {&a, &S, &b, &c}, {&a, &b, &c}, {1, 1 + da + 2, 1 + da + 2 + db}},
        {&GameDifficulty::BONUS, {&a, &b, &c, &a, &b, &c, &a, &b}, {&a, &b, &c},
         {1, 1 + da + w, 1 + da + db + 2 * w, 1 + da + db + dc + 3 * w, 1 + 2 * da + db + dc + 4 * w,
          1 + 2 * da + 2 * db + dc + 5 * w, 1 + 2 * da + 2 * db + 2 * dc + 6 * w, 1 + 3 * da + 2 * db + 2 * dc + 7 * w}},
    };
    for (const Case& k : cases) {
        steps->clear();
        auto game = start(*k.difficulty);
        ASSERT_TRUE(game);
        ASSERT_TRUE(waitPlayed(1)) << "the round's own sequence";
        const Played p = play(*game, k.sequence, k.toSequence, 0);
        const std::vector<double> heard = onsets(p.firstSample);
        std::string seen;
        for (double t : heard) seen += " " + std::to_string(t);
        SCOPED_TRACE(k.difficulty->name().toUtf8() + ", starts heard at" + seen);
        ASSERT_EQ(heard.size(), k.starts.size());
        // A sound starts in the frame that reaches its moment: at most a frame early in
        // the mix (the frame's samples begin before it), never a frame late.
        for (size_t i = 0; i < heard.size(); ++i)
            EXPECT_NEAR(heard[i], k.starts[i] - 0.5 / FPS, 0.5 / FPS + 0.004) << "sound " << i;
        host->dispose();
    }
}

// The samples mpg123 (which honours the encoder's gapless tag) decodes the file to, per
// channel, and their rate.
std::pair<long, long> referenceLength(const std::string& file) {
    const std::string wav = ::testing::TempDir() + "safe_reference.wav";
    const std::string decode = "mpg123 -q -w '" + wav + "' '" + file + "' 2>/dev/null";
    if (std::system(decode.c_str()) != 0) return {-1, -1};
    std::pair<long, long> out{-1, -1};
    for (auto [option, into] : {std::pair{"-s", &out.first}, std::pair{"-r", &out.second}}) {
        FILE* soxi = ::popen(("soxi " + std::string(option) + " '" + wav + "' 2>/dev/null").c_str(), "r");
        if (!soxi) return {-1, -1};
        if (std::fscanf(soxi, "%ld", into) != 1) *into = -1;
        ::pclose(soxi);
    }
    std::filesystem::remove(wav);
    return out;
}

// The pack's own instruments (variable bit rate files with a gapless tag, some with a
// pause inside): each takes the length mpg123 decodes, and in a sequence each one starts
// in the mix within a frame of the previous one's end, the first one second in.
TEST_F(SafeSequenceTiming, ThePacksOwnSoundsFollowEachOtherInTheMix) {
    auto game = start(GameDifficulty::EASY);
    ASSERT_TRUE(game);
    ASSERT_TRUE(waitPlayed(1)) << "the round's own sequence";
    // What the test opens beside the round's own sounds it closes itself (at the end).
    std::vector<Ref<ruv::backend::Music>> opened;
    safe::Sounds all;
    for (int32_t i = 0; i < safe::SafeSounds::INSTRUMENT_COUNT; ++i) {
        const safe::SafeSounds& sound = instrument(i);
        all.push_back(&sound);
        const std::string file = packFile(sound);
        const auto [samples, rate] = referenceLength(file);
        ASSERT_GT(samples, 0) << file;
        opened.push_back(game->getMusic(sound.getSoundPath()));
        EXPECT_NEAR(opened.back()->getDuration(), static_cast<double>(samples) / rate, 1e-3) << sound.name().toUtf8();
    }
    // Distinct sounds, so that each one's start and end show in its own music.
    const safe::Sounds sequence(all.begin(), all.begin() + 7);
    std::vector<Ref<ruv::backend::Music>> musics;
    for (const safe::SafeSounds* sound : sequence) musics.push_back(game->getMusic(sound->getSoundPath()));
    for (int quiet = 0, f = 0; quiet < 3 && f < 600; ++f) {
        test::ScreenHost::waitStep(host->harness(), f);
        bool playing = false;
        for (const auto& m : game->getMusicList()) playing = playing || (m && m->isPlaying());
        quiet = playing ? 0 : quiet + 1;
    }
    test::ScreenHost::endWait(host->harness());
    auto puzzle = ruv::make<safe::SafeSequence>(sequence, sequence, sequence, sequence.front(), 0);
    game->playSoundSequence(puzzle);
    Ref<safe::SequenceGenerator> overlay = game->getSequenceGenerator();
    std::vector<int> started(musics.size(), -1), ended(musics.size(), -1);
    for (int frame = 1; overlay->isVisible() && frame < 1200; ++frame) {
        test::ScreenHost::waitStep(host->harness(), frame);
        for (size_t i = 0; i < musics.size(); ++i) {
            const bool playing = musics[i]->isPlaying();
            if (playing && started[i] < 0) started[i] = frame;
            if (!playing && started[i] >= 0 && ended[i] < 0) ended[i] = frame;
        }
    }
    test::ScreenHost::endWait(host->harness());
    EXPECT_NEAR(started[0], frames(1), 1) << "the first sound";
    for (size_t i = 0; i < musics.size(); ++i) {
        SCOPED_TRACE(sequence[i]->name().toUtf8() + ": frames " + std::to_string(started[i]) + " to " +
                     std::to_string(ended[i]));
        ASSERT_GE(started[i], 0) << "it played";
        ASSERT_GE(ended[i], 0) << "it ended before the overlay hid";
        EXPECT_NEAR(ended[i] - started[i], frames(musics[i]->getDuration()), 1) << "it played its whole length";
        if (i > 0) {
            EXPECT_NEAR(started[i], ended[i - 1], 1) << "it started as the one before it ended";
        }
    }
    for (const auto& m : opened)
        if (std::find(game->getMusicList().begin(), game->getMusicList().end(), m) == game->getMusicList().end()) m->dispose();
}

TEST_F(SafeSequenceTiming, AMissingFileEndsItsStepWithAnError) {
    const auto &a = instrument(2), &b = instrument(3);
    std::filesystem::remove(packFile(a));
    toneFor(b, 0.5);
    auto game = start(GameDifficulty::EASY);
    ASSERT_TRUE(game);
    ASSERT_TRUE(waitPlayed(1));
    const Played p = play(*game, {&a, &b, &a}, {&a, &b}, 0);
    EXPECT_NEAR(p.frames, frames(1 + 0.5f) + HAND_OVER, 1) << "the missing sound takes no time and holds nothing";
    EXPECT_NEAR(p.loudFrames, frames(0.5f), 2);
    bool logged = false;
    for (const String& line : shell::VelmoriaBeacon::getHistory())
        logged = logged || line.indexOf(u"Music did not start") >= 0 || line.indexOf(u"could not start") >= 0;
    EXPECT_TRUE(logged);
    // Every error line the missing file gave names it, and says it could not be played.
    const auto lines = velmoria::test::takeErrorLines();
    EXPECT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        EXPECT_NE(line.find("drum.mp3"), std::string::npos) << line;
        EXPECT_TRUE(line.find("start") != std::string::npos || line.find("Unable to initialize") != std::string::npos) << line;
    }
}

// After the verdict a bonus round moves on after the cut and the pause; a wrong answer
// also explodes and waits 2 s more.
TEST_F(SafeSequenceTiming, AWrongBonusAnswerExplodesAndWaitsTwoSecondsMore) {
    auto game = start(GameDifficulty::BONUS);
    ASSERT_TRUE(game);
    auto booms = [&] {
        int n = 0;
        ruv::scene2d::Group& background = *game->getBackgroundGroup();
        for (int32_t i = 0; i < background.getChildren().size; ++i) {
            ruv::scene2d::Actor* child = background.getChild(i);
            n += child->getWidth() == SafeGame::BOOM_WIDTH && child->getHeight() == SafeGame::BOOM_HEIGHT;
        }
        return n;
    };
    int took[2] = {0, 0};
    for (int32_t round = 0; round < 2; ++round) {
        const bool right = round == 0;
        ASSERT_TRUE(waitPlayed(static_cast<size_t>(round) + 1));
        safe::SafeLightImage* light = lightFor(*game, right);
        ASSERT_NE(light, nullptr);
        answer(*game, *light);
        ASSERT_TRUE(game->getDoneButton()->isEnabled());
        tap(*game, *game->getDoneButton());
        while (game->getRound() == round && took[round] < 900) {
            test::ScreenHost::waitStep(host->harness(), took[round]);
            ++took[round];
        }
        test::ScreenHost::endWait(host->harness());
        EXPECT_EQ(booms(), right ? 0 : 1) << "round " << round;
    }
    EXPECT_EQ(game->getLevelFails(), 1);
    // The explosion's run step and its pause each end a frame after their time.
    EXPECT_NEAR(took[1] - took[0], frames(2.0f) + 2, 1) << took[0] << " and " << took[1] << " frames";
}

}  // namespace
}  // namespace test_safe_game::test_safe_sequence
