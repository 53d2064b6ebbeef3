#pragma once
// Element and tool models: element trees that say how an element or a tool is set up (which
// properties get which values, which elements and images belong to it, which values flow
// from one model's property to another's). Scripts build them through write-only command
// properties; a model is attached, under the element's own name, as a child of the element
// it describes.
#include <cstdint>
#include <string>

#include "model/core/owner_entity.h"

namespace ulmar {

class TPropertyModel;
class TStringListElement;

// Points at one model (its only child) and carries a value between two models.
class TModelLink : public TOwnerEntity {
  ULMAR_CLASS(TModelLink, TOwnerEntity)

  virtual TPropertyModel* GetDestination();  // none here
  virtual TPropertyModel* GetSource();       // none here

  // Lets go of whatever the link held; the model becomes its only child.
  void LinkTo(TPropertyModel* model);
  // Copies a property text, or hands an element on as a reference or as a child; nothing
  // unless both sides and both their instances exist.
  void Link();

  static void DescribeProperties(PropertyBuilder<TModelLink>& b);

protected:
  TPropertyModel* Target();       // the child, when it is a model
  TPropertyModel* OwningModel();  // the property model whose links hold this one
};

// Its child is the source; the destination is the property model that holds it.
class TSourceModelLink : public TModelLink {
  ULMAR_CLASS(TSourceModelLink, TModelLink)

  TPropertyModel* GetDestination() override;
  TPropertyModel* GetSource() override;
};

// Its child is the destination; the source is the property model that holds it.
class TDestinationModelLink : public TModelLink {
  ULMAR_CLASS(TDestinationModelLink, TModelLink)

  TPropertyModel* GetDestination() override;
  TPropertyModel* GetSource() override;
};

// The model of one property: the element name is the property's name.
class TPropertyModel : public TOwnerEntity {
  ULMAR_CLASS(TPropertyModel, TOwnerEntity)

  bool LinkOnly = false;  // carries links only; its value is not written into the instance
  std::string Alias;
  std::string Value;

  // The "LINKS" child, created empty on first use; the probe creates nothing.
  TOwnerEntity* GetLinks();
  bool GetNoLinks();
  // A link pointing at the model, appended to "LINKS"; nothing for none.
  void SetNewSourceLink(TPropertyModel* model);
  void SetNewDestinationLink(TPropertyModel* model);

  // The instance of the element model that holds this property model, or none.
  virtual TElement* GetInstance();

  static void DescribeProperties(PropertyBuilder<TPropertyModel>& b);

protected:
  // The child entity of that name, created (of class cls) on first use.
  TEntity* ChildEntity(const std::string& name, const ClassInfo* cls);
  // The same child entity when there is one, else none; creates nothing.
  TEntity* ExistingChildEntity(const std::string& name);
};

// Property models by name: every name read or written is a property model, created on
// first use.
class TModelProperties : public TOwnerEntity {
  ULMAR_CLASS(TModelProperties, TOwnerEntity)

  TPropertyModel* FindOrCreate(const std::string& name);

  // The property model's reference, as text.
  std::string GetPropertyStringByName(const std::string& name) override;
  // Sets the property model's Value.
  void SetPropertyStringByName(const std::string& name, const std::string& value) override;
};

class TElementModel : public TPropertyModel {
  ULMAR_CLASS(TElementModel, TPropertyModel)

  int32_t ImageIndex = 0;
  std::string ElementClassName;
  std::string Comment;
  std::string AttachToPropertyName;

  TOwnerEntity* GetModelElements();        // "ELEMENTS"
  TModelProperties* GetModelProperties();  // "PROPERTIES"
  TStringListElement* GetImages();         // "IMAGES"
  bool GetNoModelElements();
  bool GetNoModelProperties();
  bool GetNoImages();
  void SetNewElementName(const std::string& name);
  void SetNewPropertyName(const std::string& name);
  void SetNewImage(const std::string& text);
  TPropertyModel* GetLastPropertyModel();

  // Among the model's owners, the first of the model's name and of ElementClassName (both
  // without regard to letter case).
  TElement* GetInstance() override;

  static void DescribeProperties(PropertyBuilder<TElementModel>& b);
};

class TToolModel : public TElementModel {
  ULMAR_CLASS(TToolModel, TElementModel)

  bool DynamicTool = false;
  std::string ShortCut;

  TOwnerEntity* GetModelTools();  // "TOOLS"
  bool GetNoModelTools();
  void SetNewToolName(const std::string& name);
  TToolModel* GetLastTool();

  static void DescribeProperties(PropertyBuilder<TToolModel>& b);
};

}  // namespace ulmar
