// Widget tests need one QApplication for the whole run, made before any test.
#include <QApplication>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {

// The offscreen platform's one screen: a desktop larger than the 1344 x 729 form, as receivers have.
const char kScreens[] = R"({"screens": [{"name": "Desktop", "x": 0, "y": 0, "width": 1600, "height": 1000,
                                         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "app_tests";
        static char* argv[] = {name, nullptr};
        QByteArray platform = "offscreen";
        if (screens_.open() && screens_.write(kScreens) == qint64(sizeof kScreens - 1) && screens_.flush())
            platform += ":configfile=" + screens_.fileName().toLocal8Bit();
        qputenv("QT_QPA_PLATFORM", platform);
        application_ = new QApplication(argc, argv);
        QApplication::setApplicationName("Gondar");
    }
    void TearDown() override { delete application_; }

private:
    QTemporaryFile screens_;
    QApplication* application_ = nullptr;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace
