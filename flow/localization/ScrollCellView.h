#pragma once
// Base of every list cell: a localization base, so a cell fills its labels from the language
// table like a popup does, with the index of the row it shows.
#include "flow/localization/BaseLocalization.h"

class ScrollCellView : public BaseLocalization {
 public:
  int dataIndex = -1;
};
