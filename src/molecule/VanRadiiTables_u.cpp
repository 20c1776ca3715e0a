// The van der Waals radii sets and their list file.
#include "molecule/VanRadiiTables_u.h"

#include <exception>
#include <string_view>

#include "foundation/EAnsiStringList_u.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "foundation/withtextsimple.h"
#include "platform/program_files.h"
#include "platform/ui_services.h"

namespace qm {

TVanRadiiAllData VanRadiiTables;

namespace {

std::vector<std::string> FileLines(const std::filesystem::path& fname) {
    TEAnsiStringList file;
    if (file.LoadFromFile(fname) != TLoadStatus::Complete)
        throw Exception(file.LoadError().empty() ? "Cannot read file: " + fname.string() : file.LoadError());
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(file.Count()));
    for (const std::string_view line : file) lines.emplace_back(line);
    return lines;
}

std::string LowerCase(std::string text) {
    for (char& ch : text)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return text;
}

// A table file named in the list, found as a program file.
std::filesystem::path TableFile(const std::string& name) {
    const std::filesystem::path path = ProgramFile(std::string(VanRadiiTablesFolder) + "/" + name);
    if (path.empty()) throw Exception("Not a file of the radii folder: " + name);
    return path;
}

}  // namespace

void TVanRadiiTable::LoadFromFile(const std::filesystem::path& fname) {
    const std::vector<std::string> lines = FileLines(fname);
    std::array<TVanRadiiTableItem, AtomTypesCount> atoms{};
    const bool bohr = lines.size() > 1 && LowerCase(CuttenString(lines[1])) == "bohr";
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::string line = CuttenString(lines[i]);
        if (line.starts_with("//")) continue;
        const std::vector<std::string> words = SeekStrings(line);
        if (words.size() != 2) throw Exception("Error readin van-der-waals radii.");
        const TAtomType type = AtomTypeNum(words[0]);
        std::string_view number = words[1];
        if (number.size() >= 2 && number.front() == '[' && number.back() == ']')
            number = number.substr(1, number.size() - 2);
        double radius = FreeStrToFloat(number);
        if (bohr) radius *= bohrtoangkoef;
        atoms[static_cast<std::size_t>(type)] = {true, radius};
    }
    Name = lines.empty() ? std::string() : lines[0];
    FileName = fname;
    Atoms = atoms;
}

bool TVanRadiiAllData::ReadTables() {
    Finalize();
    std::error_code ec;
    const std::filesystem::path listfile = ProgramFile(VanRadiiTablesListName);
    if (listfile.empty() || !std::filesystem::is_regular_file(listfile, ec)) return true;

    std::string problem;
    std::int32_t marked = -1;
    std::vector<std::unique_ptr<TVanRadiiTable>> tables;
    try {
        for (const std::string& raw : FileLines(listfile)) {
            std::string name = CuttenString(raw);
            if (name.empty()) continue;
            bool current = false;
            if (name.back() == '*') {
                name = CuttenString(std::string_view(name).substr(0, name.size() - 1));
                current = true;
            }
            if (static_cast<std::int32_t>(tables.size()) >= MaxTablesCount) {
                if (problem.empty())
                    problem = "Only the first " + std::to_string(MaxTablesCount) + " van der Waals radii tables of \"" +
                              listfile.string() + "\" are read.";
                break;
            }
            try {
                auto table = std::make_unique<TVanRadiiTable>();
                table->LoadFromFile(TableFile(name));
                if (current) marked = static_cast<std::int32_t>(tables.size());
                tables.push_back(std::move(table));
            } catch (const std::exception& e) {
                if (problem.empty())
                    problem = "The van der Waals radii table \"" + name + "\" could not be read (" + e.what() +
                              ") and is left out.";
            }
        }
    } catch (const std::exception& e) {
        problem = "The list of van der Waals radii tables \"" + listfile.string() + "\" could not be read (" +
                  e.what() + ").";
    }
    Tables = std::move(tables);
    SetCurTableNum(marked >= 0 ? marked : 0);
    if (!problem.empty()) Ui().ShowWarning(problem);
    return problem.empty();
}

void TVanRadiiAllData::SetCurTableNum(std::int32_t newnum) {
    CurTableNum = newnum;
    CurTable = newnum >= 0 && newnum < TablesCount() ? Tables[static_cast<std::size_t>(newnum)].get() : nullptr;
}

void TVanRadiiAllData::SaveMainFileWithDef() const {
    std::string text;
    for (std::int32_t i = 0; i < TablesCount(); ++i) {
        text += Tables[static_cast<std::size_t>(i)]->FileName.filename().string();
        if (i == CurTableNum) text += "  *";
        text += '\n';
    }
    std::string error;
    if (!WriteFileAtomically(UserFile(VanRadiiTablesListName), text, &error)) throw Exception(error);
}

void TVanRadiiAllData::Finalize() {
    Tables.clear();
    CurTable = nullptr;
    CurTableNum = 0;
}

}  // namespace qm
