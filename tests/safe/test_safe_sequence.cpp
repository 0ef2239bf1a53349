// A round's sequence through the platform's real audio path (OpenAL Soft in loopback,
// one frame's worth of sound mixed per frame on the fake clock): the overlay ends 1 s
// plus the tones' lengths (plus 0.75 s each on bonus) plus 2 s per silence after the
// sequence starts; a sound three times in a sequence sounds three times; a sound whose
// file is missing ends its step with an error instead of holding the chain.
#include "app/shell/VelmoriaBeacon.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "games/safe/SequenceGenerator.h"
#include "platform/audio/Audio.h"
#include "tests/safe/SafeGameTestSupport.h"

#include <cmath>
#include <fstream>

namespace test_safe_game::test_safe_sequence {

namespace {

constexpr int RATE = 44100;
constexpr int FPS = 60;

// What the loopback device has mixed: one entry per frame, whether it was loud.
struct Mixed {
    std::vector<bool> loud;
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
            test::ScreenHost::get().harness().onFrameDrawn([] {
                std::vector<float> out(2 * RATE / FPS);
                ::platform::audio::renderLoopback(out.data(), RATE / FPS);
                float peak = 0;
                for (float v : out) peak = std::max(peak, std::fabs(v));
                mixed().loud.push_back(peak > 0.01f);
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
    void toneFor(const safe::SafeSounds& sound, double seconds) {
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
            u16(static_cast<uint16_t>(static_cast<int16_t>(12000 * std::sin(2 * M_PI * 440.0 * i / RATE))));
        std::ofstream(file, std::ios::binary | std::ios::trunc) << wav;
    }
    std::vector<std::string> replaced;

    static const safe::SafeSounds& instrument(int32_t ordinal) { return *safe::SafeSounds::values()[static_cast<size_t>(ordinal)]; }

    struct Played {
        int frames = 0;      // from the start until the overlay hid
        int loudFrames = 0;  // frames the device mixed sound in
    };
    // Plays the sequence on the game's overlay, counting frames until it hides.
    Played play(SafeGame& game, const safe::Sounds& sequence, const safe::Sounds& toSequence, int32_t again) {
        auto puzzle = ruv::make<safe::SafeSequence>(sequence, toSequence, toSequence, toSequence.front(), again);
        const size_t from = mixed().loud.size();
        game.playSoundSequence(puzzle);
        Ref<safe::SequenceGenerator> overlay = game.getSequenceGenerator();
        Played p;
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
    // Each sound's step hands over on the frame grid: its completion reaches the main
    // thread a frame after the mix ends, and the next step starts a frame later; the
    // first waits a frame for its start and the overlay hides a frame after the last. A
    // pause (a silence, or the bonus wait after a sound) ends a frame late as well.
    static int handOver(int sounds, int pauses = 0) { return 2 * sounds + pauses + 1; }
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
        EXPECT_NEAR(p.frames, frames(k.expected) + handOver(k.sounds, k.pauses), 1) << "expected " << k.expected << " s";
        // A repeated sound sounds each time (once would leave two thirds silent).
        EXPECT_NEAR(p.loudFrames, frames(k.sounding), 2 * k.sounds) << "every entry sounds for its whole length";
        host->dispose();
    }
}

TEST_F(SafeSequenceTiming, AMissingFileEndsItsStepWithAnError) {
    const auto &a = instrument(2), &b = instrument(3);
    std::filesystem::remove(packFile(a));
    toneFor(b, 0.5);
    auto game = start(GameDifficulty::EASY);
    ASSERT_TRUE(game);
    ASSERT_TRUE(waitPlayed(1));
    const Played p = play(*game, {&a, &b, &a}, {&a, &b}, 0);
    EXPECT_NEAR(p.frames, frames(1 + 0.5f) + handOver(3), 1) << "the missing sound takes no time and holds nothing";
    EXPECT_NEAR(p.loudFrames, frames(0.5f), 2);
    bool logged = false;
    for (const String& line : shell::VelmoriaBeacon::getHistory())
        logged = logged || line.indexOf(u"Music did not start") >= 0 || line.indexOf(u"could not start") >= 0;
    EXPECT_TRUE(logged);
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
