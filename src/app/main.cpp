#include <CLI/CLI.hpp>
#include <filesystem>

#include "app/FillHooks.h"
#include "app/GameInit.h"
#include "base/Files.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/defines/ClientConfig.h"
#include "engine/Engine.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/platform/Application.h"
#include "host/desktop/DesktopHost.h"

namespace {

void ReadSize(const std::string& text, EngineOptions& options) {
    const List<std::string> sides = Text::Split(text, 'x');
    const auto side = [&](int32_t index) {
        return sides.Count() == 2 ? TryParse<int32_t>(sides[index]).value_or(0) : 0;
    };
    options.width = side(0);
    options.height = side(1);
    if (options.width <= 0 || options.height <= 0) throw CLI::ValidationError("--size", "write it like 1280x720");
}

std::string ContentBesideProgram() {
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path() / "content";
}

/// What the desktop hears, for voice messages and voice channels, where it has no microphone: the sample's, beside the
/// program.
std::string VoiceBesideProgram() {
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path() / "generated-art/audio/Voice.wav";
}

/// False when the edition's settings cannot be read, which the log says.
bool Play(const EngineOptions& options, const std::string& configFile, DesktopSdk::Payments payments,
          const std::string& voiceFile, const std::string& photoFile) {
    FillClientHooks();
    if (!Files::Exists(std::filesystem::path(options.contentPath) / BuiltIn::kBundleName))
        throw FileError(Format("{0} holds no packed content", options.contentPath));

    Engine engine(options);
    // Before the settings are read, so that what is wrong with them reaches the log's file, which a player can send.
    const DesktopHost host;
    if (!configFile.empty() && !Guarded("--config", [&] { ClientConfig::Load(configFile); })) return false;
    host.sdk->payments = payments;
    host.messaging->voiceFile = voiceFile;
    host.voice->voiceFile = voiceFile;
    host.sdk->photoFile = photoFile;
    GameInit::LoadFirstScene();
    engine.Run();
    return true;
}

}  // namespace

int main(int argumentCount, char** arguments) {
    EngineOptions options{.contentPath = ContentBesideProgram(), .dataPath = Application::DefaultDataPath()};
    std::string configFile;
    auto payments = DesktopSdk::Payments::Complete;
    std::string voiceFile = VoiceBesideProgram();
    std::string photoFile;
    const auto goOffScreen = [&] {
        options.display = EngineOptions::Display::OffScreen;
        options.sound = AudioOutput::Mode::Silent;
    };

    CLI::App parser("The Wayfarer client.");
    parser.option_defaults()->take_last();
    parser.add_option("--content", options.contentPath, "The packed content; by default beside the program")
        ->type_name("DIR");
    parser.add_option("--data", options.dataPath, "Where the client writes; by default under $XDG_DATA_HOME")
        ->type_name("DIR");
    parser.add_option("--config", configFile, "JSON with the edition's settings and the scrambler's numbers")
        ->type_name("FILE");
    parser
        .add_option_function<std::string>(
            "--size", [&](const std::string& size) { ReadSize(size, options); }, "Of the window; by default 1280x720")
        ->type_name("WxH");
    parser.add_flag_callback("--headless", goOffScreen, "Draw off screen, and make no sound");
    const std::map<std::string, DesktopSdk::Payments> answers{{"complete", DesktopSdk::Payments::Complete},
                                                              {"refuse", DesktopSdk::Payments::Refuse}};
    parser.add_option("--payments", payments, "How the stand-in for the host's payment answers; nothing is charged")
        ->transform(CLI::CheckedTransformer(answers))
        ->type_name("complete|refuse");
    parser.add_option("--voice", voiceFile, "A WAV file that stands for the microphone where there is none")
        ->type_name("FILE");
    parser
        .add_option("--photo", photoFile,
                    "The photo that the game's choice of a photo takes, in place of the file chooser; for --headless")
        ->type_name("FILE");
    CLI11_PARSE(parser, argumentCount, arguments);

    bool started = false;
    const bool played =
        Guarded(Application::kName, [&] { started = Play(options, configFile, payments, voiceFile, photoFile); });
    return played && started ? 0 : 1;
}
