#pragma once
// Exact orientation of three points and the meeting of two segments decided by it. The sign
// is exact for every pair of finite doubles (a fast filter, then an exact expansion sum), so
// nearly parallel and collinear segments are told apart without thresholds.
namespace ulmar {

// +1 when c lies left of the directed line a->b, -1 right of it, 0 exactly on it.
int Orient2D(double ax, double ay, double bx, double by, double cx, double cy);

// How two segments p1-p2 and q1-q2 meet.
struct TSegmentMeeting {
  enum Kind { None, Point, Overlap };
  Kind kind = None;
  // Point: the meeting point, inside both segments' boxes. An end point of either segment
  // that is the meeting point is answered exactly.
  double x = 0, y = 0;
  // Overlap (collinear, sharing more than a point): the ends of each segment that lie
  // strictly inside the other one, in order along p (for q's cuts) or along q (for p's).
  int p_cuts = 0;  // ends of q strictly inside p
  double px[2] = {0, 0}, py[2] = {0, 0};
  int q_cuts = 0;  // ends of p strictly inside q
  double qx[2] = {0, 0}, qy[2] = {0, 0};
};

TSegmentMeeting MeetSegments(double p1x, double p1y, double p2x, double p2y, double q1x, double q1y,
                             double q2x, double q2y);

}  // namespace ulmar
