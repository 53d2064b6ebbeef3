#pragma once
// Kind codes of element messages: one code space for the whole system. A kind's name is its
// handler's name without "on_tm_". Codes that no class names keep a descriptive name here.
#include <cstdint>

#include "platform/application/message_queue.h"

namespace ulmar {

enum TMessageKind : int32_t {
  tm_StartTask = 0,
  tm_EndTask = 1,
  tm_QuitTask = 2,
  tm_Done = 3,
  tm_ToolSelected = 4,
  tm_TaskSelected = 5,
  tm_ExternalTaskSelected = 6,
  tm_ElementSelected = 7,
  tm_AddToProtocol = 8,
  tm_BreakInterpret = 9,
  tm_StartProgress = 10,
  tm_Progress = 11,
  tm_MaxProgress = 12,
  tm_EndProgress = 13,
  tm_ProgressText = 14,
  tm_EndOfPrint = 18,
  tm_EndOfDDEScript = 21,
  tm_SetDDEResult = 22,
  tm_CMDLNextLine = 23,
  tm_Open = 24,
  tm_SaveAs = 25,
  tm_ChangeNotice = 28,  // posted by the graphic editors after a change; nobody handles it
  tm_ModelChanged = 29,
  tm_ZeroActivity = 30,  // a tool entered zero activity; the main tool sets the auto-save time
  tm_Help = 31,
  tm_About = 32,
  tm_AddView = 33,
  tm_Review = 34,
  tm_ReviewByElement = 35,
  tm_BreakAndReview = 36,
  tm_Explore = 39,
  tm_ExploreOwners = 40,
  tm_Print = 43,
  tm_ShowText = 47,
  tm_NewScale = 48,
  tm_ShowAll = 49,
  tm_Resize = 50,
  tm_RePaint = 52,
  tm_QuickView = 53,
  tm_Show = 54,
  tm_Hide = 55,
  tm_ProjectionChanged = 56,
  tm_ChangeThematic = 57,
  tm_LengthChanged = 58,
  tm_AreaChanged = 59,
  tm_EditElement = 63,
  tm_DivideGeometry = 64,
  tm_Keydown = 66,
  tm_MouseDown = 67,
  tm_MouseUp = 68,
  tm_MouseMove = 69,
  tm_StartDrag = 70,
  tm_DragOver = 71,
  tm_DragDrop = 72,
  tm_DragEnd = 73,
  tm_EditProperty = 74,
  tm_DropFile = 76,
  tm_Cursor = 77,
  tm_ExternalDeviceDown = 79,
  tm_ExternalDeviceMove = 81,
  tm_KEL = 83,
  tm_ProgramEnded = 84,       // script debugger observer
  tm_RunTimeError = 85,       // script debugger observer: error text and code
  tm_BreakpointReached = 86,  // script debugger observer: line message
  tm_ProgramContinues = 88,   // script debugger observer
  tm_NewProject = 93,
  tm_OpenProject = 94,
  tm_SaveProject = 95,
  tm_SaveProjectAs = 96,
  tm_ImportBlk = 97,
  tm_SelectDataDirectory = 100,
  tm_SetOptions = 101,
  tm_SetUpProject = 102,
  tm_Run = 107,
  tm_Intro = 108,
  tm_Import = 109,
  tm_Export = 110,
  tm_Editor = 111,
  tm_ProjectManager = 112,
  tm_SetPalette = 116,
  tm_ExploreMapSheets = 147,  // the main tool posts tm_Explore to itself with the sheet
  tm_FitToPage = 194,
  tm_PrintScaleChanged = 195,
  tm_PrintOverlapChanged = 196,
  tm_CenterPage = 197,
  tm_RasterLines = 198,
};

// The application message that carries an element message: its long parameter is the
// message element's handle.
constexpr uint32_t ElementMessageId = WM_APP + 100;
constexpr uintptr_t ElementMessageTag = 123;

}  // namespace ulmar
