/*
 * Draws a model to a picture file in stages. RenderCommand reads the words into Options, refuses
 * combinations that contradict each other, then loads the model or builds it from a layer script
 * and settles the extent. Draw then chooses between a desktop page, a thematic map and the whole
 * model, and each way ends in DrawModel with a filled TModelPicture. Usage errors return 2 before
 * anything is loaded; later failures give 1. The world, the root directory and the message queue
 * are shared by the whole program, so the order of setup and cleanup matters.
 */
#include "render_command.h"

#include "command_numbers.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "cartography/desktops/desktops.h"
#include "cartography/rasters/model_extent.h"
#include "exchange/drawing/model_drawing.h"
#include "exchange/layers/script_tools.h"
#include "exchange/models/model_by_script.h"
#include "exchange/stream/model_stream_loader.h"
#include "model/core/model_loading.h"
#include "model/core/world_hooks.h"
#include "model/text/string_settings.h"
#include "model/world/basic_main_tool.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/exception.h"
#include "platform/files/paths.h"
#include "platform/text/text_case.h"
#include "platform/text/utf8.h"
#include "render/thematic/thematic_maps.h"

namespace ulmar {
namespace {

const char kRenderUsage[] =
    "usage: ulmar render MODEL --out FILE [--size WxH] [--extent minx,miny,maxx,maxy]\n"
    "                    [--scale N] [--trust-scripts]\n"
    "       ulmar render MODEL --page N --out FILE [--trust-scripts]\n"
    "       ulmar render MODEL --map NAME --out FILE [--size WxH] ...\n"
    "       ulmar render --layers FILE [--data DIR] --out FILE [--size WxH] ...\n"
    "\n"
    "With --layers, the model is built from the layer-script lines of FILE (kind=path and\n"
    "property lines) over the data directory DIR (default: the directory of FILE).\n"
    "Draws the model stream file MODEL through the universal renderer with the interpret\n"
    "script the model holds (or, when it holds none, its rasters and over them the geometry\n"
    "renderers' script) and\n"
    "writes a PNG, or a PDF when FILE ends in \".pdf\". --size is the picture in pixels\n"
    "(default 1000x1000), --extent the model rectangle to show (default: the whole model),\n"
    "--scale the scale number to draw at, centred on the extent. A renderer of the model\n"
    "runs no script file that data set on it unless --trust-scripts is given.\n"
    "--page draws the model's desktop page N (its desktops in the order of the model, from 1)\n"
    "at its paper size: a PDF page of the page's size with its views at their scales, or a\n"
    "PNG at 300 dpi.\n"
    "--map draws the thematic map NAME of the thematic maps (TThematicMaps) that the model\n"
    "holds, its layers linked to the data layers they name.\n"
    "\n"
    "Exit status: 0 when the map was drawn and written, 1 when the model could not be read\n"
    "or the map not drawn or written, or drawn without a symbol library or font it names,\n"
    "2 for a usage error.\n";

// A scale or page of 0 means not given, which works because the parser refuses 0 for both. Size
// and extent have no such spare value, so sized and hasExtent record that the option was there.
struct Options {
  std::string model, out, layers, data, map;
  int width = 1000, height = 1000;
  bool hasExtent = false;
  TDoubleRect extent;
  double scale = 0;
  int page = 0;  // a desktop page of the model instead of the map, from 1
  bool sized = false;
};

// Returns the exit status, so that a caller can report and leave in one statement.
int Usage(const std::string& problem) {
  std::fprintf(stderr, "ulmar render: %s\n\n%s", problem.c_str(), kRenderUsage);
  return 2;
}

// Splits at the first x: "800x600" gives 800 and 600, while "800x600x2" leaves "600x2" for the
// height and is refused. w may already be set when the height fails.
bool ParseSize(const std::string& text, int& w, int& h) {
  const size_t x = text.find_first_of("xX");
  return x != std::string::npos && ParseWholeArgument(text.substr(0, x), 1, 20000, w) &&
         ParseWholeArgument(text.substr(x + 1), 1, 20000, h);
}

bool ParseExtent(const std::string& text, TDoubleRect& r) {
  // The order of the pointers is the order of the numbers in the text: minx, miny, maxx, maxy.
  double* corners[4] = {&r.MinX, &r.MinY, &r.MaxX, &r.MaxY};
  size_t from = 0;
  for (int i = 0; i < 4; ++i) {
    // The fourth number runs to the end of the text, so in "0,0,5,5,9" it is "5,9" and fails.
    // Corners read before a failure stay written in r.
    const size_t comma = i < 3 ? text.find(',', from) : text.size();
    if (comma == std::string::npos ||
        !ParseDecimalArgument(std::string_view(text).substr(from, comma - from), *corners[i]))
      return false;
    from = comma + 1;
  }
  // The sides too must be finite numbers.
  return r.MaxX > r.MinX && r.MaxY > r.MinY && std::isfinite(r.MaxX - r.MinX) &&
         std::isfinite(r.MaxY - r.MinY);
}

// Shows the renderer's progress texts on a terminal.
class TRenderMainTool : public TBasicMainTool {
  ULMAR_CLASS(TRenderMainTool, TBasicMainTool)

  bool Terminal = false;

  void on_tm_ProgressText(TUlmarMessage*& message, bool& handled) override {
    TBasicMainTool::on_tm_ProgressText(message, handled);
    // The carriage return goes back to the start of the line and the escape sequence clears the
    // rest of it, so a short text leaves nothing of a longer one before it.
    if (Terminal) std::fprintf(stderr, "\r%s\033[K", AnsiToUtf8(ProgressState.Text).c_str());
  }
};
ULMAR_DEFINE_CLASS(TRenderMainTool, "render")

// A page in pixels at a resolution fine enough that a pixel of a PDF is below 0.01 mm of
// paper where the page allows it: the device clamps the points of areas to 32,000 pixels.
TModelPicture PagePicture(TDesktop* page, const std::string& out) {
  TModelPicture picture;
  picture.File = out;
  const double w = page->GetMaxX() - page->GetMinX(), h = page->GetMaxY() - page->GetMinY();
  // Page coordinates are in metres, hence 0.0254 to an inch. The longer side sets the resolution:
  // 0.297 m is about 11.69 inches.
  const double inches = std::max(w, h) / 0.0254;
  // For that 0.297 m side a PDF gets 31000 / 11.69, cut to 2651 dpi, and so 30998 pixels, which
  // stays under the device's limit. A PNG could have 1710 dpi but is held to 300, which gives 3508
  // pixels.
  const bool pdf = out.size() >= 4 && AnsiUpperCase(out.substr(out.size() - 4)) == ".PDF";
  // A PNG at 300 dpi, or less where the page would pass 20,000 pixels.
  picture.Dpi = static_cast<int>(pdf ? std::clamp(31000 / inches, 1.0, 4000.0)
                                     : std::clamp(20000 / inches, 1.0, 300.0));
  // The lower bound keeps at least one pixel on a side that would round to 0.
  picture.Width = static_cast<int>(std::clamp(std::round(w / 0.0254 * picture.Dpi), 1.0, 1e6));
  picture.Height = static_cast<int>(std::clamp(std::round(h / 0.0254 * picture.Dpi), 1.0, 1e6));
  picture.Extent = {page->GetMinX(), page->GetMinY(), page->GetMaxX(), page->GetMaxY()};
  picture.Scale = 1;  // paper shown at its size
  return picture;
}

// By now o.extent is filled, either from --extent or from the model's shapes. A scale of 0 is
// passed on as it is and means that none was asked for.
TModelPicture MapPicture(const Options& o) {
  TModelPicture picture;
  picture.File = o.out;
  picture.Width = o.width;
  picture.Height = o.height;
  picture.Extent = o.extent;
  picture.Scale = o.scale;
  return picture;
}

// The model stands in the object model while the map is drawn, so that the maps' layer
// paths (from WORLD) reach its layers.
int DrawThematicMap(TElement* model, const Options& o) {
  // The file may hold the thematic maps as its top element or inside an entity; the second search
  // runs only when the first finds nothing.
  auto* maps = dynamic_cast<TThematicMaps*>(model);
  if (auto* entity = dynamic_cast<TEntity*>(model); !maps && entity)
    maps = dynamic_cast<TThematicMaps*>(entity->FindElementClass(TThematicMaps::StaticClass()));
  if (!maps) {
    std::fprintf(stderr, "ulmar render: the model holds no thematic maps\n");
    return 1;
  }
  TObjectModel* models = World->GetObjectModel();
  // The object model holds the model only for the time of the drawing; RenderCommand still frees
  // it.
  models->AddElement(model);
  maps->SetReset(true);
  int status = 1;
  if (auto* map = maps->FindNamedChild<TThematicMap>(o.map)) {
    maps->MapName = map->GetName();
    status = DrawModel(map, MapPicture(o)).Whole() ? 0 : 1;
  } else {
    std::fprintf(stderr, "ulmar render: the model has no thematic map %s\n",
                 AnsiToUtf8(o.map).c_str());
  }
  // Reached whether or not the name was found, so the model leaves the object model in both cases,
  // with the links of its maps cleared first.
  maps->ClearLinks();
  models->RemoveElement(model);
  return status;
}

// The page is tested before the map, but the two never compete, as RenderCommand refuses them
// together. A page number beyond the last one is found out only here, once the model is loaded.
int Draw(TElement* model, const Options& o) {
  if (o.page > 0) {
    TDesktop* page = DesktopPageOfModel(model, o.page);
    if (!page) {
      std::fprintf(stderr, "ulmar render: the model has no desktop page %d\n", o.page);
      return 1;
    }
    return DrawModel(page, PagePicture(page, o.out)).Whole() ? 0 : 1;
  }
  if (!o.map.empty()) return DrawThematicMap(model, o);
  TModelPicture picture = MapPicture(o);
  picture.LayerModel = !o.layers.empty();
  const TModelDrawing drawing = DrawModel(model, picture);
  if (drawing.MissingLibraries)
    std::fprintf(stderr, "ulmar render: the map was drawn without the libraries it names\n");
  return drawing.Whole() ? 0 : 1;
}

// The model of the layer-script lines over the data directory, and how many layer paths
// could not be read.
TElement* BuildLayerModel(const Options& o, int& failed) {
  // Made absolute first, so that a bare file name too has a parent directory to serve as the
  // default data directory.
  const std::filesystem::path file = std::filesystem::absolute(o.layers);
  const std::filesystem::path data =
      o.data.empty() ? file.parent_path() : std::filesystem::absolute(o.data);
  ElementPtr<TModelScriptCreator> creator(New<TModelScriptCreator>());
  creator->DataDirectory = FromHostPath(data.lexically_normal().string());
  auto lines = ElementPtr<TStringListElement>(New<TStringListElement>());
  lines->AddFile(FromHostPath(file.string()));
  // Each line goes on as name=value text; list entries that are not string elements are passed
  // over.
  for (int i = 0; i < lines->ElementsCount(); ++i)
    if (auto* line = dynamic_cast<TStringElement*>(lines->Get(i)))
      creator->AddLayerItem(line->Name + "=" + line->Value);
  creator->DoIt();
  ElementPtr<TElement> script(creator->GetOutput());
  // The exception ends in RenderCommand's handler for unreadable models, so a file without a layer
  // line gives status 1.
  if (!script) throw Exception("no layer line in the file");
  ElementPtr<TModelByScriptCreator> builder(New<TModelByScriptCreator>());
  builder->SetInput(script.get());
  builder->DoIt();
  // Unreadable layers do not stop the build: their number is handed out, the rest is drawn, and
  // RenderCommand turns the status to 1 afterwards.
  failed = builder->FailedLayers;
  // A bare pointer that RenderCommand frees at its end.
  return builder->GetOutput();
}

}  // namespace

int RenderCommand(int argc, char** argv) {
  Options o;
  // Words 0 and 1 are the program and the command name.
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next word as the option's value and moves i past it, so the loop does not read it
    // again as an option. It fails only when no word is left; a value that begins with a dash is
    // accepted.
    auto value = [&](const char* name, std::string& to) {
      if (i + 1 >= argc) return false;
      to = argv[++i];
      (void)name;
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kRenderUsage, stdout);
      return 0;
    } else if (arg == "--out") {
      if (!value("--out", o.out) || o.out.empty()) return Usage("--out needs a file");
    } else if (arg == "--layers") {
      if (!value("--layers", o.layers) || o.layers.empty()) return Usage("--layers needs a file");
    } else if (arg == "--data") {
      if (!value("--data", o.data) || o.data.empty()) return Usage("--data needs a directory");
    } else if (arg == "--size") {
      if (!value("--size", v) || !ParseSize(v, o.width, o.height))
        return Usage("--size needs WxH (1 to 20000 pixels each)");
      o.sized = true;
    } else if (arg == "--extent") {
      if (!value("--extent", v) || !ParseExtent(v, o.extent))
        return Usage("--extent needs minx,miny,maxx,maxy with min below max");
      o.hasExtent = true;
    } else if (arg == "--scale") {
      if (!value("--scale", v) || !ParseDecimalArgument(v, o.scale) || !(o.scale > 0))
        return Usage("--scale needs a positive number");
    } else if (arg == "--page") {
      if (!value("--page", v) || !ParseWholeArgument(v, 1, 1000000, o.page))
        return Usage("--page needs a page number from 1");
    } else if (arg == "--map") {
      // The command line is UTF-8; the maps' names are in the model's code page.
      if (!value("--map", v) || v.empty()) return Usage("--map needs a map name");
      o.map = Utf8ToAnsi(v);
    } else if (arg == "--trust-scripts") {
      // Set while the words are read, and so before any model is loaded, wherever the option
      // stands.
      SetLoadedScriptsTrusted(true);
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage("unknown option '" + arg + "'");
    } else if (o.model.empty()) {
      o.model = arg;
    } else {
      return Usage("only one model");
    }
  }
  // The combinations are judged after the loop, so the order of the words does not matter. With
  // --page even "--size 1000x1000" is refused, though it equals the default, because sized was
  // set.
  if (!o.layers.empty() && !o.model.empty()) return Usage("a model or --layers, not both");
  if (o.layers.empty() && !o.data.empty()) return Usage("--data goes with --layers");
  if (o.model.empty() && o.layers.empty()) return Usage("no model given");
  if (o.out.empty()) return Usage("no --out file given");
  if (o.page > 0 && (!o.layers.empty() || o.hasExtent || o.scale > 0 || o.sized))
    return Usage("--page draws the page at its own size: no --layers, --size, --extent or --scale");
  if (!o.map.empty() && (o.page > 0 || !o.layers.empty()))
    return Usage("--map draws a map of the model: no --page or --layers");

  std::error_code error;
  const std::string& source = o.layers.empty() ? o.model : o.layers;
  // The overload with an error code returns false instead of throwing, so a path that cannot be
  // examined gets the same message as a missing file.
  if (!std::filesystem::is_regular_file(source, error)) {
    std::fprintf(stderr, "ulmar render: %s: not a %s file\n", source.c_str(),
                 o.layers.empty() ? "model" : "layer-script");
    return 1;
  }
  if (!o.data.empty() && !std::filesystem::is_directory(o.data, error)) {
    std::fprintf(stderr, "ulmar render: %s: not a directory\n", o.data.c_str());
    return 1;
  }
  auto* main = New<TRenderMainTool>();
  // Descriptor 2 is standard error. When it goes to a file or a pipe, the progress texts and their
  // control codes are left out.
  main->Terminal = isatty(2) != 0;
  // Set before the model is read, so that protocol lines from the loading are shown as well.
  main->OnProtocol = [](const std::string& text) {
    std::fprintf(stderr, "%s\n", AnsiToUtf8(text).c_str());
  };
  int status = 1;
  int failed_layers = 0;
  TElement* model = nullptr;
  // Relative names in a model (its rasters' files) are relative to its directory, and
  // those of a layer script to the script's.
  const std::filesystem::path sourcePath = std::filesystem::absolute(source);
  RootDirectory = FromHostPath(sourcePath.parent_path().string());
  try {
    if (o.layers.empty()) {
      model = LoadModelFile(FromHostPath(sourcePath.string()));
      if (!model) throw Exception("no element in the file");
    } else {
      model = BuildLayerModel(o, failed_layers);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ulmar render: %s: cannot read the model: %s\n", source.c_str(),
                 AnsiToUtf8(e.what()).c_str());
    // model is still null here, since the exception came before the assignment was complete; only
    // the world and the messages need clearing.
    FreeWorld();
    Application().ClearMessages();
    return 1;
  }
  // Without --extent the rectangle grows over the model's shapes. A model without any gets the
  // unit square, so the picture still has an area to show.
  if (!o.hasExtent) {
    bool any = false;
    GrowByShapes(model, o.extent, any);
    if (!any) o.extent = {0, 0, 1, 1};
  }
  try {
    status = Draw(model, o);
    // Progress texts end without a line break; this one keeps the next message off their line.
    if (main->Terminal) std::fputs("\n", stderr);
    // Checked after Draw: the picture of the layers that could be read is made all the same, but
    // the status tells a script that it is incomplete.
    if (failed_layers > 0) {
      std::fprintf(stderr, "ulmar render: %d layer paths could not be read\n", failed_layers);
      status = 1;
    }
    if (status != 0)
      std::fprintf(stderr, "ulmar render: the map was not drawn whole\n");
    else
      std::fprintf(stderr, "ulmar render: wrote %s\n", o.out.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ulmar render: %s: %s\n", o.out.c_str(), AnsiToUtf8(e.what()).c_str());
    status = 1;
  }
  // The model goes before the world, and the messages are cleared after both.
  model->Free();
  FreeWorld();
  Application().ClearMessages();
  SetProtocolHook(nullptr);
  SetProcessMessagesHook(nullptr);
  return status;
}

}  // namespace ulmar
