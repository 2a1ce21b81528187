#pragma once
// The web fixture with the scripted window, for the presenters of the web features.
#include "FakeView.h"
#include "web/WebFixture.h"

namespace gondar::testing {

class WebPresenterTest : public WebTest {
protected:
    FakeView view;
};

} // namespace gondar::testing
