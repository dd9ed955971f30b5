#include "program/records_command.h"

#include "platform/files/durable_files.h"
#include "platform/files/program_output.h"
#include "platform/picture/compositor.h"
#include "platform/picture/png_file.h"
#include "program/race_records.h"
#include "program/records_chart.h"

#include <memory>

namespace zelkora {
namespace {

void tell(const std::string& message) {
    writeStandardError("zelkora: " + message + "\n");
}

bool writeChart(const std::string& file, const std::vector<PlayerTally>& tallies, long races,
                std::string& error) {
    auto screen = std::make_unique<TextScreen>();
    auto plane = std::make_unique<GraphicsPlane>();
    drawRecordsChart(*screen, *plane, tallies, races);
    const Font font = Font::installed();
    if (!font.missing().empty()) tell(font.missing());
    auto picture = std::make_unique<Picture>();
    composePicture(*picture, *screen, *plane, font, BlinkPhase::Shown);
    return writeFileWhole(
        file,
        [&](const std::filesystem::path& path, std::string& why) {
            return writePng(path, *picture, 1, why);
        },
        error);
}

} // namespace

int runRecords(const LaunchOptions& options) {
    std::string text, error;
    if (fileExists(recordsFile) && !readWholeFile(recordsFile, text, error, largestRecords)) {
        tell(error);
        return 1;
    }
    const Records records = readRecords(text);
    for (const std::string& warning : records.warnings)
        tell(std::string(recordsFile) + " " + warning);
    const std::vector<PlayerTally> tallies = tallyRecords(records.races);
    const long races = static_cast<long>(records.races.size());
    if (options.csv == "-") {
        writeStandardOutput(recordsCsv(records.races));
    } else {
        if (!options.csv.empty() && !writeFileWhole(options.csv, recordsCsv(records.races), error))
            return tell(error), 1;
        writeStandardOutput(recordsTable(tallies, races));
    }
    if (!options.chart.empty() && !writeChart(options.chart, tallies, races, error))
        return tell(error), 1;
    return 0;
}

} // namespace zelkora
