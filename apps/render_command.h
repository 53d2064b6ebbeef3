#pragma once
// `ulmar render`: a model file drawn into a PNG or a PDF, in place of the map window.
namespace ulmar {

// The package must be loaded. Exit status 0, 1 for a model or picture that could not be
// read, drawn or written, 2 for a usage error.
int RenderCommand(int argc, char** argv);

}  // namespace ulmar
