#pragma once
// A translation component as an object of the class library's binary component stream: its
// published properties, its "TranslationData" and its extended translations.
#include <string>

#include "localisation/loc_binary_component_stream.h"

class TLocCustomLang;

// The component's stored properties, in the order its class publishes them.
TStreamObject LangToStreamObject(TLocCustomLang& lang, const std::string& name = "locLang1");
// Sets the object's properties on the component through their setters, as a form being
// loaded does (BeginLoading, the properties, Loaded). Properties the component does not
// publish (design positions, events, the dispatcher's name) are passed over; a property it
// publishes with a value of the wrong kind raises EStreamError "Invalid property value".
void ReadLangObject(const TStreamObject& object, TLocCustomLang& lang);
