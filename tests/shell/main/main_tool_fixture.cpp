/*
 * Sets up a current project with one forest unit and counts the units in memory, so that tests can
 * compare the data before and after a save or load.
 */
#include "main/main_tool_fixture.h"

#include "domain/forest/forest_model.h"
#include "domain/forest/forest_units.h"

namespace ulmar::test {

TULMARLHCProject* MainToolTest::OpenNewProject(int32_t lhc) {
  main->DoIt();
  auto* project = New<TULMARLHCProject>();
  project->SetName("LHP");
  project->DataDirectory = main->GetNOptions()->ProjectDirectory;
  main->SetProject(project);
  main->GetNOptions()->ProjectFile = "Projekty\\LHP.JPV";
  // Makes the "DATA" and "LHC" elements that the next lines look up.
  main->CreateNewDATA();
  auto* data = ElementAs<TEntity>(Model("DATA"));
  auto* forest = ElementAs<Tgis_ForestModel>(data->FindElementName("LHC"));
  forest->CreateLHCCislo(lhc);
  return project;
}

int MainToolTest::DataUnits() {
  auto* data = ElementAs<TEntity>(Model("DATA"));
  auto* forest = data ? ElementAs<TEntity>(data->FindElementName("LHC")) : nullptr;
  // Returns -1 when "DATA" or "LHC" is missing, to tell that from an empty model's 0.
  return forest ? forest->GetClassCount(Tgis_LHC::StaticClass()) : -1;
}

}  // namespace ulmar::test
