// qmprobe: loads and computes what the program does and prints the result as JSON,
// for golden tests and outside checks.
#include <cstdio>
#include <iostream>

#include "command.h"
#include "probe_scene.h"
#include "platform/ui_services.h"

namespace qmprobe {

std::map<std::string, Command>& Commands() {
    static std::map<std::string, Command> commands;
    return commands;
}

void PrintJson(const nlohmann::ordered_json& j) {
    std::cout << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace qmprobe

namespace {
void Usage() {
    std::cerr << "usage: qmprobe COMMAND [ARGS...]\ncommands:\n";
    for (const auto& [name, cmd] : qmprobe::Commands()) std::cerr << "  " << cmd.usage << "\n      " << cmd.help << '\n';
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        Usage();
        return 2;
    }
    const std::string name = argv[1];
    const auto it = qmprobe::Commands().find(name);
    if (it == qmprobe::Commands().end()) {
        std::cerr << "qmprobe: unknown command \"" << name << "\"\n";
        Usage();
        return 2;
    }
    try {
        const qmprobe::Args args(argv + 2, argv + argc);
        qmprobe::PrintJson(it->second.run(args));
        qmprobe::CloseGuiApplication();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "qmprobe " << name << ": " << e.what() << '\n';
        qmprobe::CloseGuiApplication();
        return 1;
    }
}
