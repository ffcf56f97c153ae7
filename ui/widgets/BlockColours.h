// The colours of the block verdicts, shared by the bands along the waveform and the block bar.
#pragma once

#include <QColor>

#include "blocks/block_spans.h"

namespace morvandell {

inline QColor SpanColour(SpanKind kind) {
  switch (kind) {
    case SpanKind::Ok:
      return {70, 170, 80};
    case SpanKind::Repaired:
      return {40, 150, 170};
    case SpanKind::Bad:
      return {215, 50, 50};
    case SpanKind::NoVerdict:
      return {150, 150, 190};
    case SpanKind::Silence:
      return {236, 236, 236};
    case SpanKind::Kept:
      break;
  }
  return {255, 255, 255};  // under the hatching
}

}  // namespace morvandell
