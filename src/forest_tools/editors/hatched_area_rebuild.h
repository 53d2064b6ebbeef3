#pragma once
// The rebuild of a stored hatched area, the hatched-area editor's fourth dialog answer
// ("Hranici do SLU"): the face that the lines as they are now make under the area's inner
// point (the frame's boundary, the SLU lines, the construction lines and the other hatched
// areas' outlines; the area's own outline is not one of them, so a moved line is followed)
// takes the place of its geometry, the element with its attributes and the area's official
// area kept. Where the new outline runs along no line of the frame, the construction level
// or the SLU level (along another hatched area only), an SLU line with the editor's
// defaults is made to carry it, so a hatched area's outline always lies on lines.

namespace ulmar {

class TEditorSRFPloch;

// On the editor's picked area (GArea, with Frame taken at it): false, with a protocol text
// and nothing changed, when there is no stored area or no face lies under the inner point.
bool RebuildHatchedArea(TEditorSRFPloch& editor);

}  // namespace ulmar
