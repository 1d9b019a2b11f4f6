/*
 * Turns the command line into one Pack call and reports the outcome as a message and an exit code.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "Packer.h"

int main(int argc, char** argv) {
    PackOptions options;
    CLI::App app("Packs content into bundles, for the client and for its resource server.");
    app.add_option("sources", options.sources, "Content folders; later ones win")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--output", options.output, "The client's content folder")->required();
    app.add_option("--server", options.serverOutput, "The resource server's folder")->required();
    app.add_option("--cache", options.cache, "Where to keep what makes the next run quick")->required();
    app.add_option("--cooking-sources", options.cookingSources, "Cook again when one of these files changes");
    // The macro returns from main itself, for a bad command line and for --help alike, so nothing
    // is packed then.
    CLI11_PARSE(app, argc, argv);

    try {
        // A run that wrote no bundle prints nothing and still succeeds.
        if (const size_t count = Pack(options).size()) std::cout << "Packed " << count << " bundles\n";
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "error: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
