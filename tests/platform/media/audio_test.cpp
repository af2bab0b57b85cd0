/*
 * Checks what reaches the audio device when a source plays, is silenced or goes away. Sounds that
 * start are read from emitted() and running loops from loops(), both on the recording device that
 * MediaTest installs. A silenced one-shot is lost for good, while a muted loop keeps its voice at
 * volume zero. Most checks need no frame, since the device is told during the call itself.
 */
#include <gtest/gtest.h>

#include "media_fixture.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"

namespace tz::quarn::platform {
namespace {

class AudioTest : public MediaTest {
protected:
    // `object` must stay declared before `source`: members are initialised in declaration order,
    // and the source is added to the object.
    AudioTest() : object(scene().createObject("Sound")), source(object.addComponent<AudioSource>()) {}
    GameObject& object;
    AudioSource& source;
    AudioClip hit{"hit"};
    AudioClip music{"music"};
};

TEST_F(AudioTest, OneShotsAreRecordedWithClipAndSourceInOrder) {
    source.setVolume(0.5f);
    source.playOneShot(hit);
    source.playOneShot(AudioClip("clap"), 0.5f);
    ASSERT_EQ(audio->emitted().size(), 2u);
    EXPECT_EQ(audio->emitted()[0].clip, "hit");
    EXPECT_EQ(audio->emitted()[0].source, "Sound");
    EXPECT_FLOAT_EQ(audio->emitted()[0].volume, 0.5f);
    EXPECT_EQ(audio->emitted()[1].clip, "clap");
    // The source's volume and the call's own are multiplied: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(audio->emitted()[1].volume, 0.25f);
    EXPECT_FALSE(source.isPlaying()) << "one-shots are not the source's own clip";
}

TEST_F(AudioTest, SilentSourcesEmitNothingAndDoNotQueue) {
    struct Case {
        const char* what;
        std::function<void()> silence;
        std::function<void()> restore;
    };
    // Each way of silencing is paired with its undo, so the next case starts with an audible
    // source.
    std::vector<Case> cases = {
        {"muted", [&] { source.setMute(true); }, [&] { source.setMute(false); }},
        {"disabled", [&] { source.setEnabled(false); }, [&] { source.setEnabled(true); }},
        {"inactive object", [&] { object.setActive(false); }, [&] { object.setActive(true); }},
    };
    for (const auto& c : cases) {
        audio->clear();
        c.silence();
        source.playOneShot(hit);
        EXPECT_TRUE(audio->emitted().empty()) << c.what;
        c.restore();
        EXPECT_TRUE(audio->emitted().empty()) << c.what << ": a dropped sound must not play later";
        // Played again after the restore, to show that the source really recovers and the count is
        // exactly one.
        source.playOneShot(hit);
        EXPECT_EQ(audio->count("hit"), 1u) << c.what;
    }
}

TEST_F(AudioTest, UnsetClipPlaysNothing) {
    source.playOneShot(AudioClip{});
    source.play();
    EXPECT_TRUE(audio->emitted().empty());
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, MutingALoopSilencesItWithoutStoppingIt) {
    source.setClip(music);
    source.setLoop(true);
    source.play();
    ASSERT_TRUE(source.isPlaying());
    ASSERT_EQ(audio->loops().size(), 1u);
    // Keeping the id shows that muting changes the volume of this same voice; at() would throw if
    // the loop had been stopped and started anew.
    const VoiceId voice = audio->loops().begin()->first;

    source.setMute(true);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(audio->loops().at(voice).volume, 0.0f);
    source.setMute(false);
    EXPECT_FLOAT_EQ(audio->loops().at(voice).volume, 1.0f);

    source.play();  // restarting replaces the voice rather than stacking a second one
    EXPECT_EQ(audio->loops().size(), 1u);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(audio->loops().empty());
}

TEST_F(AudioTest, LoopStopsWhenItsObjectIsDisabledOrDestroyed) {
    source.setClip(music);
    source.setLoop(true);
    source.play();
    object.setActive(false);
    EXPECT_TRUE(audio->loops().empty());

    object.setActive(true);
    // Played again because a loop ended by deactivation does not come back with its object, so the
    // destroy check needs a running one.
    source.play();
    scene().destroy(object);
    frames(1);
    EXPECT_TRUE(audio->loops().empty());
}

TEST_F(AudioTest, PlayOnAwakeStartsOnceWhenTheSourceFirstRuns) {
    GameObject& musicObject = scene().createObject("Music");
    auto& m = musicObject.addComponent<AudioSource>(music, true, true);
    // No frame has run yet: the sound starts while the component is being added.
    EXPECT_TRUE(m.isPlaying());
    musicObject.setActive(false);
    musicObject.setActive(true);
    EXPECT_FALSE(m.isPlaying()) << "awake means the first activation only";
    EXPECT_EQ(audio->count("music"), 1u);
}

}  // namespace
}  // namespace tz::quarn::platform
