/*
 * Exports points and texts to a block in two different ways. Points are handed to
 * TExportPointsToFenra as a whole, while texts are written one at a time through TFenraTextWriter,
 * followed by an info file naming the coordinate system and code page. Both free the register at
 * the end if asked to.
 */
#include "exchange/forest_map/lhc_points_texts.h"

#include "exchange/sister/block_files.h"
#include "exchange/sister/block_writer.h"
#include "exchange/sister/export/point_export.h"
#include "exchange/sister/fenra_elements.h"
#include "model/core/world_hooks.h"
#include "platform/files/paths.h"
#include "platform/numbers/float_text.h"
#include "platform/streams/binary_io.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TExportLHCPoints, "ExpLHC")
ULMAR_DEFINE_CLASS(TExportLHCTexts, "ExpLHC")

void TExportLHCPoints::DoIt() {
  TTool::DoIt();
  TEntity* points = GetPointsEntity();
  if (!BlockNameSet() || !points || points->ElementsCount() == 0) return;
  StartProgress(Comment, 0, 1);
  {
    ElementPtr<TExportPointsToFenra> exporter(New<TExportPointsToFenra>());
    exporter->SetName("Export bodů do bloku " + BlockName);
    exporter->SetInput(points);
    exporter->BlockName = BlockName;
    exporter->ControlDir = GetControlDIR();
    exporter->ExportDBF = true;
    exporter->CreateFromSource = DBFromSource;
    exporter->DoIt();
  }
  EndProgress();
  DeleteRegister();
}

void TExportLHCPoints::DescribeProperties(PropertyBuilder<TExportLHCPoints>& b) {
  using T = TExportLHCPoints;
  b.Element<TEntity>("PointsEntity", &T::GetPointsEntity, &T::SetPointsEntity);
}

// A code page without a case of its own is written as "0".
std::string CodePageInfoValue(TCodePage code_page) {
  switch (code_page) {
    case cpLatin2: return "852";
    case cpWindows: return "1250";
    case cpKamenickych: return "867";
    default: return "0";
  }
}

void TExportLHCTexts::DoIt() {
  TTool::DoIt();
  auto* texts = dynamic_cast<TEntity*>(GetInput());
  if (!texts || texts->ElementsCount() == 0 || !BlockNameSet()) return;
  {
    ElementPtr<TFenraTextWriter> writer(New<TFenraTextWriter>());
    // If the block cannot be opened, the error goes to the protocol and the run ends before
    // progress starts, with no info file written and the register left in place.
    try {
      writer->Open(BlockName);
      writer->WriteText(nullptr);
    } catch (const Exception& e) {
      PostProtocolText(BlockName + ": " + e.what());
      return;
    }
    const int count = texts->ElementsCount();
    StartProgress(Comment, 0, count);
    SetProgressText(BlockName);
    for (int i = 0; i < count; ++i) {
      if (i % 50 == 0) SetProgress(i);
      auto* text = dynamic_cast<TFenraTextElement*>(texts->Get(i));
      if (!text) {
        PostProtocolText(BlockName + ": objekt č." + IntToStr(i + 1) +
                         " není text, do bloku se nezapisuje");
        continue;
      }
      // The number follows the position in the input, so skipped objects leave gaps: if the second
      // of three is not a text, the others get 1 and 3.
      text->Cislo = i + 1;
      writer->WriteText(text);
    }
    EndProgress();
  }
  // An explicit CodePageStr wins and is written as given, without a check.
  const std::string code_page =
      CodePageStr.empty() ? CodePageInfoValue(DefaultCodePage) : CodePageStr;
  const std::string info = "SOURADNYSYSTEM=JTSK\r\nCODEPAGE=" + code_page + "\r\n";
  const auto host = ToHostPath(BlockFilePath(BlockName, kInfoFile));
  // The texts are already written by now, so a failure here is only reported and the register is
  // still freed.
  try {
    if (!host)
      throw EInOutError("Cannot create file \"" + DisplayPath(BlockFilePath(BlockName, kInfoFile)) +
                        "\"");
    WriteWholeFile(*host, Bytes(info.begin(), info.end()));
  } catch (const Exception& e) {
    PostProtocolText(BlockName + ": " + e.what());
  }
  DeleteRegister();
}

void TExportLHCTexts::DescribeProperties(PropertyBuilder<TExportLHCTexts>& b) {
  using T = TExportLHCTexts;
  b.String("CodePageStr", &T::CodePageStr, &T::CodePageStr);
}

}  // namespace ulmar
