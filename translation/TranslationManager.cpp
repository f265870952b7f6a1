/*
 * Holds the one process-wide manager pointer that install sets and installed returns.
 */
#include "translation/TranslationManager.h"

namespace {
TranslationManager *g_manager = nullptr;
}

TranslationManager *TranslationManager::installed()
{
    return g_manager;
}

void TranslationManager::install(TranslationManager *manager)
{
    g_manager = manager;
}
