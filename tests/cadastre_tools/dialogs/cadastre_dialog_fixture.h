#pragma once
// The world of the cadastre dialogs' tests: a "DATA" entity with a parcel model and an
// owner register, a headless GUI whose responders play the user, and the data as saved,
// which tells whether a dialog changed anything.
//
// Territory 1 "Lhota" (0..200 x 0..100): group 1 (outline 0..100) with parcel 10 (one part,
// 0..50 x 0..50) and parcel 11 (two parts, 50..100 x 0..50 and 0..100 x 50..100); group 2
// (no outline) with parcel 20 (one part, 100..200). Territory 2 "Dvůr" (300..400) holds
// group 5 with its own parcel 10. Territory 3 "Paseka" (500..600) has its outline only.
// Owners 7 (Jan Novák, Lhota 1) and 3 (Eva Malá), in that order; parcel 10 of territory 1
// belongs to owner 7.
#include <functional>

#include "cadastre_tools_test.h"
#include "exchange/stream/model_stream_saver.h"
#include "platform/application/application.h"
#include "platform/gui/forms.h"
#include "support/dialog_answer.h"
#include "support/square_areas.h"

namespace ulmar::test {

class CadastreDialogTest : public CadastreToolsTest {
protected:
  void SetUp() override {
    CadastreToolsTest::SetUp();
    CreateWorld();
    data = New<TNameEntity>();
    data->SetName("DATA");
    World->GetObjectModel()->AddElement(data);
    model = New<Tgis_ParcelModel>();
    data->AddElement(model);
    owners = New<Tgis_Majitele>();
    data->AddElement(owners);
    Tgis_Majitel* jan = owners->CreateMajitelCislo(7);
    jan->Jmeno = "Jan";
    jan->Prijmeni = "Novák";
    jan->Adresa = "Lhota 1";
    Tgis_Majitel* eva = owners->CreateMajitelCislo(3);
    eva->Jmeno = "Eva";
    eva->Prijmeni = "Malá";

    lhota = model->CreateKatastrCislo(1);
    lhota->Nazev = "Lhota";
    lhota->AddGeometry(RectangleRing(0, 0, 200, 100));
    group1 = lhota->CreateSkupinaParcelCislo(1);
    group1->AddGeometry(SquareRing(0, 0, 100));
    parcel10 = lhota->CreateParcelaCislo(10, 0, group1);
    part10 = parcel10->CreateParCast();
    part10->AddGeometry(SquareRing(0, 0, 50));
    part10->SetMajitel(jan);
    parcel11 = lhota->CreateParcelaCislo(11, 0, group1);
    parcel11->CreateParCast()->AddGeometry(SquareRing(50, 0, 50));
    parcel11->CreateParCast()->AddGeometry(RectangleRing(0, 50, 100, 100));
    group2 = lhota->CreateSkupinaParcelCislo(2);
    parcel20 = lhota->CreateParcelaCislo(20, 0, group2);
    parcel20->CreateParCast()->AddGeometry(SquareRing(100, 0, 100));
    dvur = model->CreateKatastrCislo(2);
    dvur->Nazev = "Dvůr";
    dvur->AddGeometry(SquareRing(300, 0, 100));
    Tgis_SkupinaParcel* group5 = dvur->CreateSkupinaParcelCislo(5);
    dvur->CreateParcelaCislo(10, 0, group5)->CreateParCast()->AddGeometry(SquareRing(300, 0, 50));
    paseka = model->CreateKatastrCislo(3);
    paseka->Nazev = "Paseka";
    paseka->AddGeometry(SquareRing(500, 0, 100));
    model->UpdateAll();
    model->SetActualKatastr(nullptr);
  }
  void TearDown() override {
    app_.get().ProcessMessages();
    FreeWorld();
    SetProcessMessagesHook(nullptr);
    CadastreToolsTest::TearDown();
  }
  // The data as its file would hold it.
  Bytes Saved() { return ModelStreamBytes(data, "DATA.ulm"); }
  template <class Form>
  void Answer(std::function<void(Form&)> edit, int button) {
    AnswerDialog<Form>(*gui, std::move(edit), button);
  }

  std::reference_wrapper<TApplication> app_ = Application();
  ScopedHeadlessGui gui;

public:  // the cases name them as members
  TNameEntity* data = nullptr;
  Tgis_ParcelModel* model = nullptr;
  Tgis_Majitele* owners = nullptr;
  Tgis_Katastr* lhota = nullptr;
  Tgis_Katastr* dvur = nullptr;
  Tgis_Katastr* paseka = nullptr;
  Tgis_SkupinaParcel* group1 = nullptr;
  Tgis_SkupinaParcel* group2 = nullptr;
  Tgis_Parcela* parcel10 = nullptr;
  Tgis_Parcela* parcel11 = nullptr;
  Tgis_Parcela* parcel20 = nullptr;
  Tgis_ParcelaCast* part10 = nullptr;
};

}  // namespace ulmar::test
