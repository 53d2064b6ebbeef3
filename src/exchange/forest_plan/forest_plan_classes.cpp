/*
 * Makes the XML loader known as a tool class.
 */
#include "exchange/forest_plan/forest_plan_classes.h"

#include "exchange/forest_plan/lhc_xml_loader.h"

namespace ulmar {

void RegisterForestPlanClasses() { RegisterToolClass<TLHC_XMLLoader>(); }

}  // namespace ulmar
