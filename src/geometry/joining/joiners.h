#pragma once
// The four joiners that make a new line consistent with the old lines near it, run in this
// order on one segment list (the new line's segments first): point to point, new points
// onto old segments, new segments through old vertices, segment to segment. They move and
// split the lines in place and leave on the segments the marks the saver cuts by.
#include <string>

#include "geometry/joining/protocol_tool.h"
#include "geometry/joining/segment_lists.h"

namespace ulmar {

// The common loop: the new line's segments in order (positions shift as segments are
// inserted), with progress above 200 segments.
class TJoinerTool : public TProtocolTool {
  ULMAR_CLASS(TJoinerTool, TProtocolTool)

  void DoIt() override;

protected:
  // Handles the new segment at i; may insert segments and move i over them.
  virtual void JoinSegment(TLinesAbscEntity*, int&) {}
  virtual void AfterSegments(TLinesAbscEntity*) {}
  virtual std::string Caption() const { return ""; }
  virtual std::string StepText() const { return ""; }
  // The first candidate for the new segment at i: after the new line, or with SelfTest
  // right after i.
  static int FirstCandidate(TLinesAbscEntity* list, int i, bool self_test);
  static bool Near(TTopLinAbscissa* cur, TTopLinAbscissa* o, double tol);
};

class TPoinPointJoiner : public TJoinerTool {
  ULMAR_CLASS(TPoinPointJoiner, TJoinerTool)

  double SnapDistance = 0;
  bool OnlyEnds = false;
  bool SelfTest = false;

  static void DescribeProperties(PropertyBuilder<TPoinPointJoiner>& b);

protected:
  void JoinSegment(TLinesAbscEntity* list, int& i) override;
  std::string Caption() const override { return "Porovnání bodů"; }
  std::string StepText() const override { return "Porovnávání nových bodů s body: "; }

private:
  void Search(TLinesAbscEntity* list, TTopLinAbscissa* cur, int from, int to, bool fix);
};

class TNewPointOldAbscJoiner : public TJoinerTool {
  ULMAR_CLASS(TNewPointOldAbscJoiner, TJoinerTool)

  double SnapDistance = 0;
  bool DivideOldLine = false;
  bool OnlyEnds = false;
  bool SelfTest = false;

  static void DescribeProperties(PropertyBuilder<TNewPointOldAbscJoiner>& b);

protected:
  void JoinSegment(TLinesAbscEntity* list, int& i) override;
  std::string Caption() const override { return "Nové body a staré úsečky"; }
  std::string StepText() const override { return "Porovnávání nových bodů s úsečkami: "; }
};

// An old vertex a new segment passes near, with its foot on the new segment.
class TAbscPoint : public TElement {
  ULMAR_CLASS(TAbscPoint, TElement)

  double X = 0, Y = 0, FX = 0, FY = 0;
  TPolyLineElement* GetLine() const { return Line.Get(); }
  void SetLine(TPolyLineElement* line) { Line = line; }

  static void DescribeProperties(PropertyBuilder<TAbscPoint>& b);

private:
  TWeakRef<TPolyLineElement> Line;
};

// The old vertices near one new segment in ascending distance of their feet from (X0, Y0).
class TPointsLine : public TEntity {
  ULMAR_CLASS(TPointsLine, TEntity)

  double X0 = 0, Y0 = 0;

  // Absc's begin (first) or end vertex with its foot; equal distances keep their order.
  void AddPoint(TTopLinAbscissa* absc, bool first, double fx, double fy);
  double StartDist(int i);
  TAbscPoint* GetPoint(int i) { return dynamic_cast<TAbscPoint*>(Get(i)); }

  static void DescribeProperties(PropertyBuilder<TPointsLine>& b);
};

class TNewAbscOldPointJoiner : public TJoinerTool {
  ULMAR_CLASS(TNewAbscOldPointJoiner, TJoinerTool)

  double SnapDistance = 0;
  bool SelfTest = false;

  static void DescribeProperties(PropertyBuilder<TNewAbscOldPointJoiner>& b);

protected:
  void JoinSegment(TLinesAbscEntity* list, int& i) override;
  std::string Caption() const override { return "Nové úsečky - staré body"; }
  std::string StepText() const override { return "Porovnávání nových úseček s body: "; }
};

// Exact coincidences and crossings, decided by exact orientation: collinear segments that
// share a part are cut at each other's ends, so that the shared part becomes one segment of
// each and is found identical.
class TAbscAbscJoiner : public TJoinerTool {
  ULMAR_CLASS(TAbscAbscJoiner, TJoinerTool)

  bool SelfTest = false;  // not published

protected:
  void JoinSegment(TLinesAbscEntity* list, int& i) override;
  void AfterSegments(TLinesAbscEntity* list) override;
  std::string Caption() const override { return "Nové a staré úsečky"; }
  std::string StepText() const override { return "Porovnávání nových úseček s úsečkami: "; }
};

}  // namespace ulmar
