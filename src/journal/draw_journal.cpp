#include "journal/draw_journal.h"
