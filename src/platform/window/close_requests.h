// Closing the window is the interruption: the game asks whether to stop.
// Closed again before that question is answered, the program ends. The
// question is answered on a typed line, so the end of the first line typed
// after the question came up shows it was answered.
#pragma once

namespace zelkora {

class CloseRequests {
  public:
    enum class Outcome { AskQuestion, EndProgram };

    Outcome windowClosed();
    // The text cursor is shown while a line is typed and hidden at its end.
    void cursorShown(bool visible);

  private:
    enum class Stage { None, Asked, Answering };
    Stage stage_ = Stage::None;
};

} // namespace zelkora
