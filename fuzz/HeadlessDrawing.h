#pragma once
// A small off-screen drawable with a current GL context on the headless back end, made once for
// the whole process and kept: the model-file fuzz target draws every model it opens there.
class CModel;

namespace headless_drawing {

// Makes the context and the stock fonts on the first call; false when no context could be made. A
// fuzz target calls it before its first input, so that the driver's and the font library's own
// start-up (their string comparisons among them) happens outside every input's run and lends the
// fuzzer nothing.
bool Prepare();

// Draws the model once, as a view draws a frame; false when no context could be made.
bool DrawOnce(CModel& model);

}  // namespace headless_drawing
