/*
 * Identifies a collection by a directory and an extension, which can also be read and written as
 * one mask such as "D:\MAPS\*.TIF". The repository searches its direct children for such a mask
 * and remembers the hit in ActualCollection. Directories are brought to one form, with a trailing
 * backslash, before they are stored or compared.
 */
#include "cartography/rasters/raster_collection.h"

#include "platform/text/file_name_text.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TRasterCollection, "e_Rasters")
ULMAR_DEFINE_CLASS(TRasterRepository, "e_Rasters")

namespace {

std::string WithBackslash(std::string directory) {
  // An empty directory stays empty; a lone backslash would turn it into the root.
  if (!directory.empty() && directory.back() != '\\') directory += '\\';
  return directory;
}

}  // namespace

void TRasterCollection::DescribeProperties(PropertyBuilder<TRasterCollection>& b) {
  b.String("Directory", &TRasterCollection::GetDirectory, &TRasterCollection::SetDirectory);
  b.String("Filter", &TRasterCollection::Filter, &TRasterCollection::Filter);
  b.Integer("Color", &TRasterCollection::Color, &TRasterCollection::Color);
  b.Float("MaxScale", &TRasterCollection::MaxScale, &TRasterCollection::MaxScale);
  b.Boolean("Visible", &TRasterCollection::Visible, &TRasterCollection::Visible);
  b.String("Comment", &TRasterCollection::Comment, &TRasterCollection::Comment);
  // Composed from Directory and Filter, which are stored themselves.
  b.String("DirectoryAndFilter", &TRasterCollection::GetDirectoryAndFilter,
           &TRasterCollection::SetDirectoryAndFilter)
      .StoredNever();
}

void TRasterCollection::SetDirectory(const std::string& directory) {
  directory_ = WithBackslash(directory);
}

std::string TRasterCollection::GetDirectoryAndFilter() const { return directory_ + "*." + Filter; }

void TRasterCollection::SetDirectoryAndFilter(const std::string& text) {
  SetDirectory(ExtractFilePath(text));
  const std::string name = ExtractFileName(text);
  const size_t dot = name.find('.');
  // "D:\maps\*.tif" gives the filter "TIF", and a name without a dot gives "*". The cut is at the
  // first dot, so "a.b.tif" gives "B.TIF"; what stands before the dot is dropped.
  Filter = dot == std::string::npos ? "*" : AnsiUpperCase(name.substr(dot + 1));
}

void TRasterRepository::DescribeProperties(PropertyBuilder<TRasterRepository>& b) {
  b.String("Comment", &TRasterRepository::Comment, &TRasterRepository::Comment);
  b.Element<TRasterCollection>("ActualCollection", &TRasterRepository::ActualCollection,
                               &TRasterRepository::ActualCollection)
      .StoredNever();
  // Write-only: setting it runs the search, and the result is then read from ActualCollection.
  b.String("FindDirectoryAndFilter", nullptr, &TRasterRepository::SetFindDirectoryAndFilter)
      .Command();
}

TRasterCollection* TRasterRepository::GetCollectionByDirectoryAndFilter(const std::string& text) {
  // The last hit is tried first, which saves the scan when the same mask is asked for again. Its
  // mask is composed anew, so a collection whose directory or filter has changed since no longer
  // matches by its old one.
  if (ActualCollection && AnsiSameText(ActualCollection->GetDirectoryAndFilter(), text))
    return ActualCollection;
  // Cleared before the scan, so a failed search leaves nil rather than the previous hit.
  ActualCollection = nullptr;
  for (int i = 0; i < ElementsCount(); ++i) {
    // Children of other classes give null here and are passed over; among equal masks the first
    // child wins.
    auto* collection = dynamic_cast<TRasterCollection*>(Get(i));
    if (collection && AnsiSameText(collection->GetDirectoryAndFilter(), text)) {
      ActualCollection = collection;
      break;
    }
  }
  return ActualCollection;
}

TRasterCollection* TRasterRepository::GetCollectionByDirectoryAndFilter(
    const std::string& directory, const std::string& filter) {
  // The caller may leave out the trailing backslash, since stored directories have it. Unlike the
  // search by mask, this one neither reads nor changes ActualCollection.
  const std::string wanted = WithBackslash(directory);
  for (int i = 0; i < ElementsCount(); ++i) {
    auto* collection = dynamic_cast<TRasterCollection*>(Get(i));
    if (collection && AnsiSameText(collection->GetDirectory(), wanted) &&
        SameText(collection->Filter, filter))
      return collection;
  }
  return nullptr;
}

}  // namespace ulmar
