// Must not compile: the chart may not reach into another subsystem.
#include "report/day_report.h"
