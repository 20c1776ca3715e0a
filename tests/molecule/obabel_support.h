#pragma once
// Running Open Babel's obabel program from the tests that compare with it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/arrays.h"

namespace qm::test {

// Runs obabel with an argument list; the standard output, or a test failure.
inline bool RunObabel(const QString& program, const QStringList& args, std::string& out) {
    QProcess proc;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Open Babel's parallel force field spins badly on a busy machine; one thread is
    // fast for molecules of this size.
    env.insert("OMP_NUM_THREADS", "1");
    proc.setProcessEnvironment(env);
    proc.start(program, args);
    if (!proc.waitForStarted(30000)) {
        ADD_FAILURE() << "obabel did not start";
        return false;
    }
    if (!proc.waitForFinished(120000)) {
        proc.kill();
        proc.waitForFinished(5000);
        ADD_FAILURE() << "obabel did not finish: " << args.join(' ').toStdString();
        return false;
    }
    out = proc.readAllStandardOutput().toStdString();
    if (proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0) {
        ADD_FAILURE() << "obabel failed: " << proc.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

// Open Babel's XYZ text (`obabel ... -oxyz`) holds the atoms with these element symbols
// at these positions (angstrom, within `tolerance`), in order.
inline void ExpectObabelXyzAtoms(const std::string& xyz, const std::vector<std::string>& symbols,
                                 const TVectsArray& positions, double tolerance) {
    std::istringstream in(xyz);
    std::string line;
    std::getline(in, line);
    ASSERT_EQ(std::stoi(line), static_cast<int>(symbols.size())) << xyz;
    std::getline(in, line);
    for (std::size_t a = 0; a < symbols.size(); ++a) {
        ASSERT_TRUE(std::getline(in, line)) << xyz;
        std::istringstream words(line);
        std::string symbol;
        double x = 0, y = 0, z = 0;
        ASSERT_TRUE(words >> symbol >> x >> y >> z) << line;
        EXPECT_EQ(symbol, symbols[a]);
        const TVect& p = positions[static_cast<std::int32_t>(a)];
        EXPECT_NEAR(x, p.x, tolerance) << a;
        EXPECT_NEAR(y, p.y, tolerance) << a;
        EXPECT_NEAR(z, p.z, tolerance) << a;
    }
}

}  // namespace qm::test
