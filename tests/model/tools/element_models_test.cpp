/*
 * Checks how element models describe tools and how live tools are built from them and written
 * back. A model hangs on its element through SetSelfModel; property models hold values as text,
 * and links carry a value or an element from one model's live instance to another's. The tests
 * build models through published property names, as a script would, then run Link or
 * CreateSelfByModel and look at the real tools. Protocol lines are read from a recorder once the
 * application has processed its messages.
 */
#include "model/tools/element_models.h"
#include "model/values/value_lists.h"
#include "tool_test_support.h"

namespace ulmar::test {
namespace {

// Records the protocol lines that reach it as main tool.
class TProtocolRecorder : public TOwnerEntity {
  ULMAR_CLASS(TProtocolRecorder, TOwnerEntity)
  std::vector<std::string> Lines;
  void HandleMessage(TUlmarMessage*& message, bool& handled) override {
    // Each message counts as handled, also one that leaves no line because it is no text message
    // or has another message number.
    handled = true;
    if (auto* text = dynamic_cast<TUlmarTextMessage*>(message))
      if (message->Message == tm_AddToProtocol) Lines.push_back(text->Text);
  }
};
ULMAR_DEFINE_CLASS(TProtocolRecorder, "element_models_test")

class ElementModelsTest : public ToolTest {
protected:
  TProtocolRecorder* MainTool() {
    // The world comes first because the main tool is set on it.
    CreateWorld();
    auto* main = New<TProtocolRecorder>();
    World->SetMainTool(main);
    return main;
  }
  // A tool model built the way a script builds it.
  static TToolModel* AddToolModel(TToolModel* owner, const std::string& name,
                                  const std::string& className) {
    // Writing NewToolName adds a sub-model, and GetLastTool then fetches it, so nothing may be
    // added to the owner between these two lines.
    owner->SetPropertyStringByName("NewToolName", name);
    TToolModel* model = owner->GetLastTool();
    model->SetPropertyStringByName("ElementClassName", className);
    return model;
  }
  static TPropertyModel* AddProperty(TElementModel* model, const std::string& name,
                                     const std::string& value) {
    // Same pattern as for tools: the write creates the property model, and the last one is the one
    // just made.
    model->SetPropertyStringByName("NewPropertyName", name);
    TPropertyModel* property = model->GetLastPropertyModel();
    property->Value = value;
    return property;
  }
};

TEST_F(ElementModelsTest, ProbesCreateNothingAndAccessCreatesTheChildOnce) {
  ElementPtr<TToolModel> model(New<TToolModel>());
  for (const char* probe :
       {"NoModelProperties", "NoModelElements", "NoImages", "NoLinks", "NoModelTools"})
    EXPECT_EQ(model->GetPropertyStringByName(probe), "True") << probe;
  // The probes above are property reads, and a getter that made its child on demand would show up
  // here as an element.
  EXPECT_TRUE(model->NoElements());
  // A missing property model reads as handle "0", and asking for it adds no child either.
  EXPECT_EQ(model->GetPropertyStringByName("LastPropertyModel"), "0");
  EXPECT_TRUE(model->NoElements());

  TModelProperties* properties = model->GetModelProperties();
  EXPECT_EQ(properties->GetName(), "PROPERTIES");
  EXPECT_EQ(model->GetModelProperties(), properties);
  EXPECT_EQ(model->GetPropertyStringByName("Properties"), std::to_string(properties->Handle()));
  EXPECT_EQ(model->ElementsCount(), 1);
  EXPECT_TRUE(model->GetNoModelProperties()) << "present but empty";

  model->SetPropertyStringByName("NewImage", "strom");
  EXPECT_FALSE(model->GetNoImages());
  EXPECT_EQ(model->GetImages()->GetString(0), "strom");
}

TEST_F(ElementModelsTest, PropertiesByNameAreModelsCreatedOnce) {
  ElementPtr<TModelProperties> properties(New<TModelProperties>());
  // Reading an unknown name creates its property model and returns that model's handle as text,
  // which std::stoi below turns back into the element.
  const std::string first = properties->GetPropertyStringByName("Color");
  EXPECT_EQ(properties->GetPropertyStringByName("Color"), first);
  EXPECT_EQ(properties->ElementsCount(), 1);
  // "color" finds the model made as "Color": the count stays 1, the first spelling is kept and
  // only the value changes.
  properties->SetPropertyStringByName("color", "12");
  EXPECT_EQ(properties->ElementsCount(), 1);
  auto* model = static_cast<TPropertyModel*>(ElementByHandle(std::stoi(first)));
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetName(), "Color");
  EXPECT_EQ(model->Value, "12");
}

// Two described elements, each with its model attached under its own name.
class ModelLinkTest : public ElementModelsTest {
protected:
  void SetUp() override {
    ElementModelsTest::SetUp();
    from = Step("From");
    to = Step("To");
    from->Label = "modrá";
    fromModel = Attach(from);
    toModel = Attach(to);
  }
  void TearDown() override {
    // Only the tools are freed here, before the base TearDown; each model hangs on its tool as an
    // element.
    from->Free();
    to->Free();
    ElementModelsTest::TearDown();
  }
  static TToolModel* Attach(TTool* tool) {
    auto* model = New<TToolModel>();
    // Name and class name must both fit the tool, since GetInstance gives null when they do not
    // match.
    model->SetName(tool->GetName());
    model->ElementClassName = "tsteptool";  // letter case does not matter
    tool->SetSelfModel(model);
    return model;
  }
  TStepTool* from = nullptr;
  TStepTool* to = nullptr;
  TToolModel* fromModel = nullptr;
  TToolModel* toModel = nullptr;
};

TEST_F(ModelLinkTest, InstanceIsTheOwnerOfTheModelsNameAndClass) {
  EXPECT_EQ(fromModel->GetInstance(), from);
  // A property model answers with the element its model describes, so the result is the tool and
  // not the property.
  EXPECT_EQ(AddProperty(fromModel, "Label", "")->GetInstance(), from);
  ElementPtr<TToolModel> loose(New<TToolModel>());
  EXPECT_EQ(loose->GetInstance(), nullptr);
  toModel->ElementClassName = "TTool";
  EXPECT_EQ(toModel->GetInstance(), nullptr) << "class name differs";
}

TEST_F(ModelLinkTest, PropertyToPropertyCopiesTheText) {
  TPropertyModel* source = AddProperty(fromModel, "Label", "");
  TPropertyModel* destination = AddProperty(toModel, "Label", "");
  // The source is given as handle text; this makes a link kept in the destination's own list, with
  // the destination filled in as its other end.
  destination->SetPropertyStringByName("NewSourceLink", std::to_string(source->Handle()));
  auto* link = static_cast<TModelLink*>(destination->GetLinks()->Get(0));
  EXPECT_EQ(link->GetSource(), source);
  EXPECT_EQ(link->GetDestination(), destination);
  // Both models have an empty Value, so the text that arrives can only come from the live Label of
  // the source tool.
  link->Link();
  EXPECT_EQ(to->Label, "modrá");
}

TEST_F(ModelLinkTest, ElementToPropertyHandsTheElementAsReference) {
  TPropertyModel* destination = AddProperty(toModel, "Input", "");
  // The typed setter takes the model itself instead of its handle as text; the source is a whole
  // tool model, so the tool and not a text is handed over.
  destination->SetNewSourceLink(fromModel);
  static_cast<TModelLink*>(destination->GetLinks()->Get(0))->Link();
  EXPECT_EQ(to->GetInput(), from);
}

TEST_F(ModelLinkTest, ElementToElementAddsTheChildOnce) {
  // Set from the source side, the link is kept in the source's list, unlike the links above that
  // sit with their destination.
  fromModel->SetNewDestinationLink(toModel);
  auto* link = static_cast<TModelLink*>(fromModel->GetLinks()->Get(0));
  EXPECT_EQ(link->GetSource(), fromModel);
  const int before = to->ElementsCount();
  link->Link();
  // The second run finds the child already there, so the count grows by one and not by two.
  link->Link();
  EXPECT_EQ(to->ElementsCount(), before + 1);
  EXPECT_GE(to->IndexOf(from), 0);
  // Takes from out of to again, because TearDown frees each of them by itself.
  to->RemoveElement(from);
}

TEST_F(ModelLinkTest, ASourceWithoutInstanceDoesNothing) {
  ElementPtr<TToolModel> loose(New<TToolModel>());
  loose->SetName("Nobody");
  TPropertyModel* source = AddProperty(loose.get(), "Label", "");
  TPropertyModel* destination = AddProperty(toModel, "Label", "");
  to->Label = "stays";
  // The source model has a name but hangs on no tool, so there is no live element to read and the
  // destination keeps its text.
  destination->SetNewSourceLink(source);
  static_cast<TModelLink*>(destination->GetLinks()->Get(0))->Link();
  EXPECT_EQ(to->Label, "stays");
}

TEST_F(ElementModelsTest, TechnologyIsBuiltFromItsModel) {
  TProtocolRecorder* main = MainTool();
  auto* model = New<TToolModel>();
  model->SetName("Seq");
  model->ElementClassName = "TSelectTechnology";
  TToolModel* a = AddToolModel(model, "A", "TStepTool");
  // The order matters: the links and the last check below fetch these by position, 0 for Label and
  // 1 for Number.
  AddProperty(a, "Label", "alfa");
  AddProperty(a, "Number", "7");
  AddToolModel(model, "B", "TNoSuchTool");
  AddToolModel(model, "C", "TNameEntity");
  TToolModel* d = AddToolModel(model, "D", "TStepTool");
  // Names the property of the owning technology that is to receive the built tool, checked below
  // through GetElseTool.
  d->AttachToPropertyName = "ElseTool";
  // D's label comes from A's by a link only; its own value is not written.
  TPropertyModel* label = AddProperty(d, "Label", "unused");
  label->LinkOnly = true;
  label->SetNewSourceLink(static_cast<TPropertyModel*>(a->GetModelProperties()->Get(0)));
  TPropertyModel* number = AddProperty(d, "Number", "3");
  number->SetNewSourceLink(static_cast<TPropertyModel*>(a->GetModelProperties()->Get(1)));

  ElementPtr<TSelectTechnology> tech(New<TSelectTechnology>());
  tech->SetName("Seq");
  tech->SetSelfModel(model);
  tech->CreateSelfByModel();
  // The protocol lines reach the recorder as messages, so they are read only after this call.
  app->ProcessMessages();

  EXPECT_EQ(main->Lines, (std::vector<std::string>{"Unknown class: TNoSuchTool",
                                                   "Class: TNameEntity is not a Tool"}));
  // Four sub-models give two tools: B has an unknown class and C is no tool. Neither stops the
  // build or leaves a gap, so D sits at index 1.
  ASSERT_EQ(tech->GetTools()->ElementsCount(), 2);
  auto* toolA = static_cast<TStepTool*>(tech->GetTool(0));
  auto* toolD = static_cast<TStepTool*>(tech->GetTool(1));
  EXPECT_EQ(toolA->GetName(), "A");
  EXPECT_EQ(toolA->Label, "alfa");
  EXPECT_EQ(toolA->Number, 7);
  EXPECT_EQ(toolA->GetSelfModel(), a);
  EXPECT_EQ(toolD->Label, "alfa");
  EXPECT_EQ(toolD->Number, 7) << "the value is written first, then the link";
  EXPECT_EQ(tech->GetElseTool(), toolD);

  // The sub-tools' settings go back into their models before the tools go.
  toolA->Label = "beta";
  tech->DestroyDynamicPart();
  EXPECT_TRUE(tech->GetNoTools());
  EXPECT_EQ(static_cast<TPropertyModel*>(a->GetModelProperties()->Get(0))->Value, "beta");
}

TEST_F(ElementModelsTest, DynamicToolIsNotBuiltBeyondItself) {
  auto* model = New<TToolModel>();
  model->DynamicTool = true;
  AddToolModel(model, "A", "TStepTool");
  ElementPtr<TSeqTechnology> tech(New<TSeqTechnology>());
  tech->SetSelfModel(model);
  // The flag is copied to the technology, but sub-tool A waits until CreateDynamicPart is called.
  tech->CreateSelfByModel();
  EXPECT_TRUE(tech->DynamicTool);
  EXPECT_TRUE(tech->GetNoTools());
  tech->CreateDynamicPart();
  EXPECT_FALSE(tech->GetNoTools());
}

TEST_F(ElementModelsTest, ToolWithoutModelSaysSo) {
  TProtocolRecorder* main = MainTool();
  ElementPtr<TStepTool> tool(Step("Lone"));
  // No self model was set, so the call reports the tool's name and class to the main tool instead
  // of building.
  tool->CreateSelfByModel();
  app->ProcessMessages();
  EXPECT_EQ(main->Lines, (std::vector<std::string>{"Tool: Lone class: TStepTool Has no model!"}));
}

TEST_F(ElementModelsTest, ReplacingTheSelfModelLetsTheOldOneGo) {
  ElementPtr<TStepTool> tool(Step("T"));
  auto* first = New<TToolModel>();
  tool->SetSelfModel(first);
  // Kept before the replacement, since first must not be used once the tool has let it go; the
  // handle can still be looked up and then gives null.
  const THandle firstHandle = first->Handle();
  auto* second = New<TToolModel>();
  tool->SetSelfModel(second);
  EXPECT_EQ(ElementByHandle(firstHandle), nullptr);
  EXPECT_EQ(tool->GetSelfModel(), second);
  EXPECT_EQ(tool->ElementsCount(), 1);
}

TEST_F(ElementModelsTest, ModelChildEntityOfTheNameButAnotherClassDoesNotMultiply) {
  // A script may add a child of the name first; the model's own list is made once.
  ElementPtr<TElementModel> model(New<TElementModel>());
  // This child has the right name but is no string list, so GetImages adds its own beside it: two
  // children, and still two after the second call.
  model->CreateElement("TNameEntity", "IMAGES");
  TStringListElement* images = model->GetImages();
  EXPECT_EQ(model->GetImages(), images);
  EXPECT_EQ(model->ElementsCount(), 2);
  auto* properties = model->GetModelProperties();
  // The same with a property name: the first read adds a property model next to the entity, and
  // the read as "width" finds that model again.
  properties->CreateElement("TNameEntity", "Width");
  const std::string width = properties->GetPropertyStringByName("Width");
  EXPECT_EQ(properties->GetPropertyStringByName("width"), width);
  EXPECT_EQ(properties->ElementsCount(), 2);
}

}  // namespace
}  // namespace ulmar::test
