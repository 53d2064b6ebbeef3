#pragma once
// The fixture of the tests that run line scripts over the coordinate-system classes: a main
// tool and its world, an entity "R" in the object model as the scripts' active element.
#include <string>

#include "cartography_test_support.h"
#include "support/script_run_test.h"

namespace ulmar::test {

class CoordsScriptTest : public ScriptRunTest<CoordsTest> {
protected:
  template <class T>
  T* Named(const std::string& name) {
    return dynamic_cast<T*>(root->FindElementName(name));
  }
};

}  // namespace ulmar::test
