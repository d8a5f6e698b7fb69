// The command line read into Options, and the usage message.
#include "check/cli/options.h"

#include "check/cli/console.h"

#include <cstdio>

namespace {

// Printed to stderr after each usage error, and alone to stdout for --help.
const char kUsage[] =
    "usage: halvesta-check [--json] [--no-wait] [--watch] [--preview FILE.png]\n"
    "                      [--at \"YYYY-MM-DD HH:MM:SS\"] [--power AC,PERCENT | --power none] [PATH]\n"
    "       halvesta-check --doctor [--json] [--no-wait] [--no-flash] [FOLDER]\n"
    "Says what Halvesta makes of PATH (default: config.ini in the current folder).\n"
    "--watch: again each time the file changes, until Ctrl-C (then status 0).\n"
    "--doctor: FOLDER's config.ini, and why a Halvesta started in FOLDER might not show, start at login\n"
    "or look right on this machine (default: the folder that holds halvesta-check).\n"
    "--no-flash: without the one check that shows a window for a moment (the colour key).\n"
    "Exit status: 0 no findings, 1 findings, 2 the file cannot be read, 3 a wrong command line\n"
    "or a preview that cannot be made.\n";

} // namespace

int usageError(const std::string& problem)
{
    writeText(stderr, "halvesta-check: " + problem + "\n" + kUsage);
    return kUsageError;
}

int parseOptions(const std::vector<std::string>& arguments, Options& options)
{
    // Starts at 1 because arguments[0] is the program name. Options can come in any order, and a
    // repeated value option overwrites the earlier value.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the next argument as the value and moves i past it; returns false when none is
        // left, for example after a trailing --at.
        const auto value = [&](std::string& into) {
            if (i + 1 >= arguments.size())
                return false;
            into = arguments[++i];
            return true;
        };
        if (argument == "--help" || argument == "-h") {
            std::fputs(kUsage, stdout);
            // -1 tells main to end with status 0 without checking anything.
            return -1;
        } else if (argument == "--json") {
            options.json = true;
        } else if (argument == "--no-wait") {
            options.wait = false;
        } else if (argument == "--watch") {
            options.watch = true;
        } else if (argument == "--doctor") {
            options.doctor = true;
        } else if (argument == "--no-flash") {
            options.flash = false;
        } else if (argument == "--preview" || argument == "--at" || argument == "--power") {
            std::string& into = argument == "--preview" ? options.previewPath
                : argument == "--at"                    ? options.at
                                                        : options.power;
            // An empty value is refused too, so --preview "" cannot pass for no preview at all.
            if (!value(into) || into.empty())
                return usageError(argument + " needs a value");
        } else if (argument.size() > 1 && argument[0] == '-') {
            return usageError("unknown option " + argument);
        } else if (options.pathGiven) {
            return usageError("one settings file or folder at a time");
        } else {
            options.path = argument;
            options.pathGiven = true;
        }
    }
    // Checked after the loop, so the order of --doctor and --watch or --preview on the command
    // line makes no difference.
    if (options.doctor && (options.watch || !options.previewPath.empty()))
        return usageError("--doctor checks the machine once, without --watch or --preview");
    return 0;
}
