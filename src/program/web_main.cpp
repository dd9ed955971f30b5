// zelkora in the browser: the options come from the page's address (the page
// gives them as the program's arguments), the game's folder is the page's
// storage, and the picture goes to the page's canvas. What the program prints
// (--help, --version) the page shows in a panel of its own.
#include "platform/files/program_output.h"
#include "platform/picture/glyph_data.h"
#include "platform/web/web_front_end.h"
#include "program/launch_options.h"
#include "program/program_run.h"

#include <emscripten.h>

#include <string>

namespace {

using namespace zelkora;

// The steps of the start, for the page's measurements, and the end.
EM_JS(void, pageMark, (const char* step), { Module.page.mark(UTF8ToString(step)); });
EM_JS(void, pageEnded, (int status), { Module.page.ended(status); });

void tell(const std::string& message) {
    writeStandardError("zelkora: " + message + "\n");
}

// The options of the terminal program that have no place in the page.
const char* notInThePage(const LaunchOptions& options) {
    if (options.window) return "--window";
    if (options.inDataDir) return "--in-data-dir";
    if (options.simulate > 0) return "--simulate";
    return nullptr;
}

int run(int argc, char** argv) {
    std::string error;
    std::optional<LaunchOptions> options = parseLaunchOptions(argc, argv, error);
    if (!options) {
        tell(error);
        return 2;
    }
    if (options->help) {
        writeStandardOutput(launchHelpText());
        return 0;
    }
    if (options->version) {
        writeStandardOutput(launchVersionText());
        return 0;
    }
    if (const char* option = notInThePage(*options)) {
        tell(std::string(option) + " is for the program on a computer, not for the page");
        return 2;
    }
    std::optional<PlayPlan> plan = planPlay(*options, error);
    if (!plan) {
        tell(error);
        return 1;
    }
    const Font font = fontFromGlyphData(builtInGlyphData());
    pageMark("font");
    WebSettings settings;
    settings.screenshotScale = options->screenshotScale;
    WebFrontEnd frontEnd(font, settings);
    PlayOutcome outcome = playOn(frontEnd, *plan, *options);
    if (!outcome.message.empty()) tell(outcome.message);
    return outcome.exitStatus;
}

} // namespace

int main(int argc, char** argv) {
    pageMark("main");
    const int status = run(argc, argv);
    pageEnded(status);
    return status;
}
