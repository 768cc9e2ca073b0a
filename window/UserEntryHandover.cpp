/*
 * Defines the handover strings and the edit kind, which start empty and zero.
 */
#include "window/UserEntryHandover.h"

std::string EditMode;
char EditKind = 0;
std::string InsertEnglish, InsertGreek, InsertDescription;
std::string UpdateEnglish, UpdateGreek, UpdateDescription;
