#pragma once
// qmprobe subcommands register themselves here; each lives in its own cmd_*.cpp.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace qmprobe {

using Args = std::vector<std::string>;

// A failure of a subcommand: main prints the message on standard error and exits 1.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Command {
    std::string usage;  // "version", "element LABEL"
    std::string help;
    // Returns the one JSON object to print on standard output.
    std::function<nlohmann::ordered_json(const Args&)> run;
};

std::map<std::string, Command>& Commands();

struct Registrar {
    Registrar(const std::string& name, Command command) { Commands()[name] = std::move(command); }
};

// Prints one JSON object as qmprobe does.
void PrintJson(const nlohmann::ordered_json& j);

}  // namespace qmprobe
