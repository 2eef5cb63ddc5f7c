/*
 * Checks how KeyQueue splits pushed input events into per-frame batches. The helper pushes every
 * event first, then drains the queue with next_frame until it is empty. It writes each batch as a
 * short text, so a table of cases can compare whole frame sequences at once. The cases expect a
 * press and its release in different frames, a chord's presses grouped, and a character batched
 * with its key.
 */
#include "platform/key_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

InputEvent press(int key) { return {InputEvent::Kind::Key, key, true, 0}; }
InputEvent release(int key) { return {InputEvent::Kind::Key, key, false, 0}; }
// Character events carry only ch; key stays 0 and down false.
InputEvent typed(unsigned ch) { return {InputEvent::Kind::Char, 0, false, ch}; }

// The frames' batches, each written as a text: "+K" press, "-K" release,
// "'c" a character.
std::vector<std::string> frames(std::vector<InputEvent> events) {
    KeyQueue q;
    for (const InputEvent& e : events) q.push(e);
    std::vector<std::string> out;
    // Draining until empty only ends if each next_frame call takes at least one event.
    while (!q.empty()) {
        std::string batch;
        for (const InputEvent& e : q.next_frame()) {
            if (!batch.empty()) batch += ' ';
            if (e.kind == InputEvent::Kind::Char)
                batch += "'" + std::string(1, static_cast<char>(e.ch));
            else
                batch += (e.down ? "+" : "-") + std::to_string(e.key);
        }
        out.push_back(batch);
    }
    return out;
}

TEST(KeyQueue, APressAndItsReleaseLandInDifferentFrames) {
    struct Case {
        const char* what;
        std::vector<InputEvent> events;
        std::vector<std::string> frames;
    };
    // Typing case traced: +65 and 'a share the first frame; -65 must leave it, and +259 joins -65;
    // -259 then needs a third frame because its press is in the second.
    const Case cases[] = {
        {"a tap", {press(259), release(259)}, {"+259", "-259"}},
        {"two taps",
         {press(259), release(259), press(259), release(259)},
         {"+259", "-259", "+259", "-259"}},
        {"a chord: both keys down in one frame",
         {press(341), press(65), release(65), release(341)},
         {"+341 +65", "-65 -341"}},
        {"typing: the character with its key, editing keys after it",
         {press(65), typed('a'), release(65), press(259), release(259)},
         {"+65 'a", "-65 +259", "-259"}},
        {"characters alone all at once", {typed('a'), typed('b'), typed('c')}, {"'a 'b 'c"}},
        {"a key repeat is a press of a key already down",
         {press(259), press(259)},
         {"+259", "+259"}},
    };
    // Streaming the case's description makes a failure name the case that broke.
    for (const Case& c : cases) EXPECT_EQ(frames(c.events), c.frames) << c.what;
}

}  // namespace
}  // namespace corvane
