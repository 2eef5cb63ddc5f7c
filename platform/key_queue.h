// Key and character events queued between frames, so that a key pressed and
// released while a frame is still being drawn is seen by the next frame as
// pressed and by the one after as released. (The toolkit's own backend of
// this version sets a key's state as events come, so a press and its
// release within one frame are never seen.) No windowing system here.
#pragma once

#include <deque>
#include <vector>

namespace corvane {

struct InputEvent {
    enum class Kind { Key, Char };
    Kind kind = Kind::Key;
    int key = 0;          // Key: the window system's key code
    bool down = false;    // Key: pressed (or repeated) rather than released
    unsigned int ch = 0;  // Char: the code point typed
};

class KeyQueue {
  public:
    void push(const InputEvent& e) { events_.push_back(e); }
    bool empty() const { return events_.empty(); }

    // The events for the next frame, in the order they came: all of them up
    // to (not including) the first event of a key that already changed in
    // this batch, or a key event after a typed character (so that a text
    // box sees typing and editing keys in their order). Never empty while
    // events wait.
    std::vector<InputEvent> next_frame();

  private:
    std::deque<InputEvent> events_;
};

}  // namespace corvane
