#pragma once
// Comparison of a picture with a stored one (tests/data/render/NAME): each channel may
// differ by channeltolerance levels, and at most outliershare of the pixels (rounding at
// silhouettes) by more. With QM_WRITE_GOLDEN=1 in the environment the picture is written
// instead and the test is skipped; look at the pictures before keeping them.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/test_env.h"

namespace qm::test {

inline void ExpectMatchesGolden(const QImage& picture, const std::string& name, int channeltolerance = 3,
                                double outliershare = 0.002) {
    const std::filesystem::path file = TestData("render/" + name);
    if (const char* write = std::getenv("QM_WRITE_GOLDEN"); write != nullptr && std::string(write) == "1") {
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG"));
        GTEST_SKIP() << "written " << file;
    }
    QImage golden(QString::fromStdString(file.string()));
    ASSERT_FALSE(golden.isNull()) << "missing " << file;
    golden = golden.convertToFormat(QImage::Format_RGB32);
    const QImage actual = picture.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(golden.size(), actual.size());
    int outliers = 0;
    int worst = 0;
    for (int y = 0; y < actual.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(golden.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            const int d = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                    std::abs(qBlue(a[x]) - qBlue(b[x]))});
            worst = std::max(worst, d);
            if (d > channeltolerance) ++outliers;
        }
    }
    EXPECT_LE(outliers, static_cast<int>(outliershare * actual.width() * actual.height()))
        << name << ": " << outliers << " pixels differ, by up to " << worst;
}

}  // namespace qm::test
