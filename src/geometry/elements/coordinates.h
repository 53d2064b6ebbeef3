#pragma once
// Point elements (the vertices of every geometry) and the rectangle element that bounds every
// rectangle entity. Model coordinates, y up; nothing here converts units.
#include <cstdint>

#include "geometry/plane/double_coord.h"
#include "model/classes/class_definition.h"
#include "model/core/element.h"

namespace ulmar {

// Every point value made or written, and every rectangle or hole set put in place, counts
// here: what was copied flat out of many shapes tells in one comparison that none moved.
uint64_t CoordinateChanges();
void CountCoordinateChange();

// A point's coordinate: read as a double, and counted on every write however it is made
// (a setter, a file, a direct assignment).
class CoordinateValue {
public:
  CoordinateValue() { ++changes_; }
  CoordinateValue(double v) : value_(v) { ++changes_; }  // NOLINT: a double where one is asked
  CoordinateValue(const CoordinateValue& other) : value_(other.value_) { ++changes_; }
  CoordinateValue& operator=(double v) {
    value_ = v;
    ++changes_;
    return *this;
  }
  CoordinateValue& operator=(const CoordinateValue& other) { return *this = other.value_; }
  CoordinateValue& operator+=(double v) { return *this = value_ + v; }
  CoordinateValue& operator-=(double v) { return *this = value_ - v; }
  CoordinateValue& operator*=(double v) { return *this = value_ * v; }
  CoordinateValue& operator/=(double v) { return *this = value_ / v; }
  operator double() const { return value_; }  // NOLINT: read as the double it is

private:
  friend uint64_t CoordinateChanges();
  friend void CountCoordinateChange();
  double value_ = 0;
  static inline uint64_t changes_ = 0;
};

inline uint64_t CoordinateChanges() { return CoordinateValue::changes_; }
inline void CountCoordinateChange() { ++CoordinateValue::changes_; }

// The abstract point. CS is a coordinate-system code the point carries and copies; nothing
// here reads it. The getters of this class answer -1.0 and its setters do nothing.
class TCoordinate : public TElement {
  ULMAR_CLASS(TCoordinate, TElement)

  uint8_t CS = 0;

  virtual double GetX() const { return -1.0; }
  virtual double GetY() const { return -1.0; }
  virtual double GetZ() const { return -1.0; }
  virtual void SetX(double) {}
  virtual void SetY(double) {}
  virtual void SetZ(double) {}
  // The same class through the virtual constructor, X, Y, Z and CS copied.
  virtual TCoordinate* CreateDuplicate();
  // (X, Y, X, Y).
  virtual TDoubleRect GetRegion();

  // The envelope with X, Y, Z copied; CS is not.
  TElement* CreateEnvelope() override;
  // Old element stream: CS as an integer item.
  void Load(TReader& reader, TEntity* table) override;
  void Save(TWriter& writer) override;

  static void DescribeProperties(PropertyBuilder<TCoordinate>& b);
};

class T2DCoordinate : public TCoordinate {
  ULMAR_CLASS(T2DCoordinate, TCoordinate)

  CoordinateValue X = 0;
  CoordinateValue Y = 0;

  double GetX() const override { return X; }
  double GetY() const override { return Y; }
  void SetX(double v) override { X = v; }
  void SetY(double v) override { Y = v; }

  // X then Y as 16 raw little-endian bytes, no item tag.
  void Load(TReader& reader, TEntity* table) override;
  void Save(TWriter& writer) override;
};

class T3DCoordinate : public T2DCoordinate {
  ULMAR_CLASS(T3DCoordinate, T2DCoordinate)

  double Z = 0;

  double GetZ() const override { return Z; }
  void SetZ(double v) override { Z = v; }

  // Z as an extended float item.
  void Load(TReader& reader, TEntity* table) override;
  void Save(TWriter& writer) override;

  static void DescribeProperties(PropertyBuilder<T3DCoordinate>& b);
};

// The stored predicate of a value derived from others (a width, an absolute reference
// point): a file that carries it still loads it, but it is never written, since the derived
// value, saved and set again, does not give back the values it comes from to the last bit.
inline bool DerivedNotWritten(const TElement&) { return false; }

// An axis-aligned rectangle held as two owned corner points. A new rectangle is empty:
// Min (1e30, 1e30), Max (-1e30, -1e30), so that the first update takes the point; one made
// while a model file is read starts at (0, 0, 0, 0), since the file leaves zeros out. Only
// Sort and the updates keep Min <= Max; the corner setters do not sort.
class TRectangle : public TElement {
  ULMAR_CLASS(TRectangle, TElement)

  static constexpr double kEmpty = 1e30;

  void AfterConstruction() override;
  void BeforeDestruction() override;

  // The corner; a missing one is created as (0, 0) and kept.
  TCoordinate* GetMin() {
    if (!min_) min_ = New<T2DCoordinate>();
    return min_;
  }
  TCoordinate* GetMax() {
    if (!max_) max_ = New<T2DCoordinate>();
    return max_;
  }
  // Frees the old corner, takes c (owned from now on), then Sort.
  void SetMin(TCoordinate* c);
  void SetMax(TCoordinate* c);
  void Sort();
  void Reset();

  double GetMinX() { return GetMin()->GetX(); }
  double GetMinY() { return GetMin()->GetY(); }
  double GetMaxX() { return GetMax()->GetX(); }
  double GetMaxY() { return GetMax()->GetY(); }
  void SetMinX(double v) { GetMin()->SetX(v); }
  void SetMinY(double v) { GetMin()->SetY(v); }
  void SetMaxX(double v) { GetMax()->SetX(v); }
  void SetMaxY(double v) { GetMax()->SetY(v); }
  double GetWidth() { return GetMaxX() - GetMinX(); }
  double GetHeight() { return GetMaxY() - GetMinY(); }
  void SetWidth(double w) { SetMaxX(GetMinX() + w); }
  void SetHeight(double h) { SetMaxY(GetMinY() + h); }
  // The corners set from r through the corner setters; no sorting.
  void SetDoubleRect(const TDoubleRect& r);

  // Min <= Max on both axes and every value strictly below 1e30 in magnitude.
  bool IsValid();
  TDoubleCoord GetCenter();
  TDoubleRect GetDoubleRect();
  // Grown by 10 model units on every side.
  TDoubleRect AsDoubleRect();
  void UpdateByXY(double x, double y);
  void UpdateByCoordinate(TCoordinate* c);
  void UpdateByDoubleRect(const TDoubleRect& r);
  // Only a valid other counts.
  void UpdateByRectangle(TRectangle* other);
  double Dimension();
  void Move(double dx, double dy);
  // Width and height change by dx and dy about the centre; a negative size becomes 0.
  void Grow(double dx, double dy);
  // The size scaled by k about the centre.
  void GrowbyKoef(double k);
  // The closed rectangles share a point.
  bool IsOverlap(TRectangle* other);

  virtual TRectangle* CreateDuplicate();
  // Copies the four values from another rectangle; any other source changes nothing.
  void Assign(const TElement* source) override;
  TElement* CreateEnvelope() override;
  int32_t GetInstanceSize() override;
  // Old element stream: the four values as float items.
  void Load(TReader& reader, TEntity* table) override;
  void Save(TWriter& writer) override;

  static void DescribeProperties(PropertyBuilder<TRectangle>& b);

private:
  TCoordinate* min_ = nullptr;  // owned
  TCoordinate* max_ = nullptr;  // owned
};

}  // namespace ulmar
