// Measuring and painting text needs one QGuiApplication for the whole run, made before any test.
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

class GuiApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "danfe_tests";
        static char* argv[] = {name, nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = new QGuiApplication(argc, argv);
    }
    void TearDown() override { delete application_; }

private:
    QGuiApplication* application_ = nullptr;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiApplicationEnvironment);

} // namespace
