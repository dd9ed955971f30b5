// The native game played from the inputs the page's tests give the page, one
// input at each wait for a key, as the page gives them: what the page must
// show and write for the same seed and keys.
//
// Usage: zelkora_web_reference FOLDER INPUTS WAITS [PROGRAM OPTION...]
//   FOLDER  the game's folder: its log is written there, and at the waits
//           asked for the picture in both phases of blinking text, as
//           wait-N-shown.idx and wait-N-hidden.idx (640x400 colour indices,
//           the text cursor drawn as the canvas draws it), and as the F12
//           screenshot saves it (wait-N-shown.png, wait-N-hidden.png);
//   INPUTS  one input a line as the page gives it (escapes \r \e \xHH \\);
//           a line "\r*N" is N presses of Enter;
//   WAITS   the waits whose pictures are written, as "1,11" (1 is the first).
// It prints the waits the game took and how many inputs were left.
#include "platform/machine/key_decoder.h"
#include "platform/picture/compositor.h"
#include "platform/picture/font.h"
#include "platform/picture/png_file.h"
#include "platform/picture/text_cursor.h"
#include "program/launch_options.h"
#include "program/program_run.h"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

namespace {

using namespace zelkora;

std::string unescape(const std::string& line) {
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\' || i + 1 == line.size()) {
            out += line[i];
            continue;
        }
        const char c = line[++i];
        if (c == 'r') {
            out += '\r';
        } else if (c == 'e') {
            out += '\x1b';
        } else if (c == 'x' && i + 2 < line.size()) {
            out += static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::deque<std::string> readInputs(const char* file) {
    std::deque<std::string> inputs;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        if (line.rfind("\\r*", 0) == 0)
            inputs.insert(inputs.end(), std::stoul(line.substr(3)), "\r");
        else
            inputs.push_back(unescape(line));
    }
    return inputs;
}

// Gives the next input at each wait for a key, through the terminal's key
// decoding, as the page's front end does.
class InputsFrontEnd final : public FrontEnd {
  public:
    InputsFrontEnd(std::deque<std::string> inputs, std::set<int> waits)
        : inputs_(std::move(inputs)), written_(std::move(waits)), font_(Font::installed()) {}

    void present(const TextScreen& screen, const GraphicsPlane& plane) override {
        screen_ = &screen;
        plane_ = &plane;
    }
    std::optional<Key> pollKey() override { return next(); }
    Key waitKey() override {
        ++waits_;
        if (written_.count(waits_)) writePictures();
        while (keys_.empty()) {
            if (inputs_.empty()) throw KeysEnded{};
            const auto now = std::chrono::steady_clock::now();
            decoder_.feed(inputs_.front(), now);
            inputs_.pop_front();
            while (auto input = decoder_.next(now + KeyDecoder::sequenceWait))
                if (input->kind == TerminalInput::Kind::Key) keys_.push_back(input->key);
        }
        return *next();
    }
    std::optional<Key> waitKeyFor(std::chrono::milliseconds) override { return next(); }
    void showCursor(bool visible) override { cursor_ = visible; }

    int waits() const { return waits_; }
    std::size_t inputsLeft() const { return inputs_.size(); }

  private:
    std::optional<Key> next() {
        if (keys_.empty()) return std::nullopt;
        Key key = keys_.front();
        keys_.pop_front();
        return key;
    }
    void writePictures() {
        for (BlinkPhase phase : {BlinkPhase::Shown, BlinkPhase::Hidden}) {
            const std::string name = "wait-" + std::to_string(waits_) +
                                     (phase == BlinkPhase::Shown ? "-shown" : "-hidden");
            auto picture = std::make_unique<Picture>();
            composePicture(*picture, *screen_, *plane_, font_, phase);
            std::string error;
            if (!writePng(name + ".png", *picture, 1, error))
                std::fprintf(stderr, "zelkora_web_reference: %s\n", error.c_str());
            drawTextCursor(*picture, textCursorOf(*screen_, cursor_));
            std::ofstream out(name + ".idx", std::ios::binary);
            out.write(reinterpret_cast<const char*>(picture->pixels.data()),
                      static_cast<std::streamsize>(picture->pixels.size()));
        }
    }

    std::deque<std::string> inputs_;
    std::set<int> written_;
    Font font_;
    KeyDecoder decoder_;
    std::deque<Key> keys_;
    const TextScreen* screen_ = nullptr;
    const GraphicsPlane* plane_ = nullptr;
    bool cursor_ = false;
    int waits_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: zelkora_web_reference FOLDER INPUTS WAITS [OPTION...]\n");
        return 2;
    }
    std::deque<std::string> inputs = readInputs(argv[2]);
    std::set<int> waits;
    std::stringstream list(argv[3]);
    for (std::string n; std::getline(list, n, ',');)
        if (!n.empty()) waits.insert(std::stoi(n));
    std::vector<const char*> args{"zelkora"};
    for (int i = 4; i < argc; ++i)
        args.push_back(argv[i]);
    std::string error;
    auto options = parseLaunchOptions(static_cast<int>(args.size()), args.data(), error);
    auto plan = options ? planPlay(*options, error) : std::nullopt;
    if (!plan) {
        std::fprintf(stderr, "zelkora_web_reference: %s\n", error.c_str());
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    if (::chdir(argv[1]) != 0) return 1;
    InputsFrontEnd front(std::move(inputs), std::move(waits));
    const PlayOutcome outcome = playOn(front, *plan, *options);
    std::printf("%d waits, %zu inputs left\n", front.waits(), front.inputsLeft());
    return outcome.exitStatus;
}
