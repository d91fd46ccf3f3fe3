/*
 * Holds one process-wide predictor pointer, null until Use sets it; ownership stays outside.
 */
#include "board/slots/IColorPredictor.h"

namespace {

IColorPredictor*& InUse() {
  static IColorPredictor* predictor = nullptr;
  return predictor;
}

}  // namespace

IColorPredictor* IColorPredictor::Current() { return InUse(); }

void IColorPredictor::Use(IColorPredictor* predictor) { InUse() = predictor; }
