// Which back end the environment asks for.
#include <gtest/gtest.h>

#include "BackendChoice.h"

// An explicit name decides alone: "headless" beats both displays, and "qt" needs neither. With the
// name unset or empty, one non-empty display variable is enough for Qt. An unknown name such as
// "gtk" gives Headless even though display :0 is there.
TEST(BackendChoice, NamedBackEndWinsOverTheDisplay)
{
    struct Case {
        const char* backend;
        const char* display;
        const char* wayland;
        BackendKind expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, BackendKind::Headless},
        {"", "", "", BackendKind::Headless},
        {nullptr, ":0", nullptr, BackendKind::Qt},
        {nullptr, nullptr, "wayland-0", BackendKind::Qt},
        {"", ":1", nullptr, BackendKind::Qt},
        {"headless", ":0", "wayland-0", BackendKind::Headless},
        {"qt", nullptr, nullptr, BackendKind::Qt},
        {"gtk", ":0", nullptr, BackendKind::Headless},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseBackend(c.backend, c.display, c.wayland), c.expected)
            << (c.backend ? c.backend : "(unset)") << " " << (c.display ? c.display : "(unset)");
}

// ChooseBackend treats an empty variable like an unset one, but this text keeps them apart. Only a
// real value is put in quotes, so an empty one can't be mistaken for a name.
TEST(BackendChoice, WhatWasFoundOfTheDisplaysTellsAnEmptyVariableFromAnUnsetOne)
{
    struct Case {
        const char* display;
        const char* wayland;
        const char* found;
    };
    const Case cases[] = {
        {nullptr, nullptr, "DISPLAY is unset, WAYLAND_DISPLAY is unset"},
        {"", nullptr, "DISPLAY is set but empty, WAYLAND_DISPLAY is unset"},
        {nullptr, "wayland-0", "DISPLAY is unset, WAYLAND_DISPLAY is \"wayland-0\""},
        {":1", "", "DISPLAY is \":1\", WAYLAND_DISPLAY is set but empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DisplayVariablesFound(c.display, c.wayland), c.found);
}
