// The fixture of the formula-entry tests: a fresh project and a scripted responder that
// tells which catalogue texts were shown.
#pragma once
#include "core/ProjectData.h"
#include "support/CatalogueHead.h"
#include "platform/ui/Dialogs.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace modeltabletest {

class ModelTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProjectData();
        responder.defaultMessageAnswer = 1;
    }
    // Numbers of the catalogue texts shown so far, among the candidates.
    std::vector<int> shown(std::initializer_list<int> candidates) const
    {
        return testsupport::ShownTexts(responder, candidates);
    }
    Dialogs::ScriptedResponder responder;
    Dialogs::ResponderGuard guard{&responder};
};

}  // namespace modeltabletest
