// The script-built list view filled with 100,000 elements and the tree view opened on an
// entity of 100,000 children, through the GUI model and the Qt backend (offscreen unless
// QT_QPA_PLATFORM names a platform), beside a plain QTreeWidget filled with the same texts
// (converted from UTF-8 as any program's would be) in the same run. Both are shown in a
// window and the events pending are processed before the clock stops.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
#include <chrono>
#include <string>
#include <vector>

#include "model/core/owner_entity.h"
#include "model/package.h"
#include "model/values/type_elements.h"
#include "platform/application/application.h"
#include "platform/gui/forms.h"
#include "platform/gui/qt/qt_gui.h"
#include "shell/controls/element_list_view.h"
#include "shell/controls/element_tree.h"

namespace {

using namespace ulmar;

constexpr int kElements = 100000;

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The entity of the elements and their texts.
struct Elements {
  ElementPtr<TOwnerEntity> entity{New<TOwnerEntity>()};
  std::vector<std::string> texts;
  Elements() {
    entity->SetName("Porosty");
    texts.reserve(kElements);
    for (int i = 0; i < kElements; ++i) {
      texts.push_back("Porost " + std::to_string(i) + "a");
      entity->AddElement(TStringElement::Create(texts.back(), ""));
    }
  }
};

// A shown window holding the control of the tool, and one holding a plain tree widget.
struct Windows {
  ScopedApplication app;
  ScopedQtGui qt;
  TForm form;
  QWidget plain_window;
  QTreeWidget* plain;
  explicit Windows(TControlTool& tool) : plain(new QTreeWidget(&plain_window)) {
    form.SetBounds(0, 0, 400, 600);
    tool.SetOwner(&form);
    tool.SetParent(&form);
    tool.Control()->SetAlign(TAlign::alClient);
    form.Show();
    plain_window.resize(400, 600);
    plain->resize(400, 600);
    plain->setUniformRowHeights(true);
    plain_window.show();
    QApplication::processEvents();
  }
};

template <class Fill, class Plain>
void Compare(benchmark::State& state, Fill fill, Plain plain) {
  double ours = 0, peer = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    fill();
    QApplication::processEvents();
    const auto filled = std::chrono::steady_clock::now();
    plain();
    QApplication::processEvents();
    const auto done = std::chrono::steady_clock::now();
    state.SetIterationTime(Seconds(filled - start));
    ours += Seconds(filled - start);
    peer += Seconds(done - filled);
  }
  const double n = double(state.iterations());
  state.counters["ours_ms"] = ours / n * 1000;
  state.counters["qtreewidget_ms"] = peer / n * 1000;
  state.counters["ours/qtreewidget"] = ours / peer;
}

void ListView(benchmark::State& state) {
  LoadPackage();
  Elements elements;
  ElementPtr<TUlmar_ListView> tool(New<TUlmar_ListView>());
  Windows windows(*tool);
  auto& view = static_cast<TListView&>(*tool->Control());
  view.ViewStyle = TViewStyle::vsReport;
  Compare(
      state, [&] { tool->SetInput(elements.entity.get()); },
      [&] {
        windows.plain->clear();
        QList<QTreeWidgetItem*> items;
        items.reserve(kElements);
        for (const std::string& text : elements.texts)
          items.push_back(new QTreeWidgetItem(QStringList{QString::fromStdString(text)}));
        windows.plain->addTopLevelItems(items);
        windows.plain->resizeColumnToContents(0);
      });
  if (view.Count() != kElements || windows.plain->topLevelItemCount() != kElements)
    state.SkipWithError("the views do not hold every element");
}

void TreeView(benchmark::State& state) {
  LoadPackage();
  Elements elements;
  ElementPtr<TUlmar_TreeView> tool(New<TUlmar_TreeView>());
  Windows windows(*tool);
  auto& tree = static_cast<TTreeView&>(*tool->Control());
  Compare(
      state,
      [&] {
        tool->SetInput(elements.entity.get());
        tree.TopItem(0)->SetExpanded(true);
      },
      [&] {
        windows.plain->clear();
        auto* top = new QTreeWidgetItem(QStringList{QStringLiteral("Porosty")});
        QList<QTreeWidgetItem*> items;
        items.reserve(kElements);
        for (const std::string& text : elements.texts)
          items.push_back(new QTreeWidgetItem(QStringList{QString::fromStdString(text)}));
        top->addChildren(items);
        windows.plain->addTopLevelItem(top);
        top->setExpanded(true);
      });
  if (tree.TopItem(0)->Count() != kElements ||
      windows.plain->topLevelItem(0)->childCount() != kElements)
    state.SkipWithError("the trees do not hold every element");
}

BENCHMARK(ListView)
    ->Name("BM_FillListView")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(TreeView)
    ->Name("BM_OpenTreeView")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
