// The fixture of the formula-entry tests: a fresh project and a scripted responder that
// tells which catalogue texts were shown.
#pragma once
#include "core/ProjectData.h"
#include "engine/CatalogueHead.h"
#include "platform/ui/Dialogs.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace modeltabletest {

// The fixed part of a catalogue text (up to its first "%s"), to tell which one was shown.
using enginetest::Head;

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
        std::vector<int> out;
        for (const auto& m : responder.messages()) {
            for (int n : candidates) {
                if (m.text.startsWith(Head(n))) {
                    out.push_back(n);
                    break;
                }
            }
        }
        return out;
    }
    Dialogs::ScriptedResponder responder;
    Dialogs::ResponderGuard guard{&responder};
};

}  // namespace modeltabletest
