/*
 * Names the fields through which content fills the account settings.
 */
#include "game/login/account_service.h"

#include "engine/assets/fields.h"

void AccountConfig::Describe(Fields& fields) { FIELDS(clientId, clientToken, serverUrl, region); }
