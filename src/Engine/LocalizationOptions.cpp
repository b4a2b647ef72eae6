/*
 * Holds a built-in table of interface texts and copies it into a localisation object handed in
 * from outside. The path takes two calls in order: SetLocalization records the object and a
 * language number in statics shared by the whole program, then BuildLocalization sends the object
 * every row. The table can also be read row by row through GetText, with GetTextCount as the
 * bound, and that needs no localisation object. GetTranslationFor stands apart: it uses neither
 * the table nor the object. Nothing here locks the statics.
 */
#include "Engine/LocalizationOptions.h"

#include "Kernel/Localization.h"
#include "LowLevel/Core/String.h"

namespace Veldra::ClientCore {

using EngineCore::String;

// Null until SetLocalization is called, and BuildLocalization tests for that. This is a borrowed
// pointer: nothing in this code creates or deletes the object, so whoever passes it in keeps
// charge of its lifetime.
EngineCore::Localization* LocalizationOptions::pLocalization = nullptr;
// Uses the same numbering as the table's rows: 1 is French, 2 United States English and 3 the
// fallback. The starting value 0 is the number of the rows that describe the languages, which hold
// no interface text.
unsigned int LocalizationOptions::iLanguage = 0;

namespace {

// Language 0 first: its six descriptions make the localisation open the three language tables the
// other rows go into. English and the fallback list "Disconnect from server" before "Disconnect by
// server", French the other way round.
LocalizationOptions::Text const kTexts[] = {
    // Language descriptions
    {0, "_Localization", "Short_Language_Description_1", "FR"},
    {0, "_Localization", "Short_Language_Description_2", "US"},
    {0, "_Localization", "Short_Language_Description_3", "Unknown"},
    {0, "_Localization", "Long_Language_Description_1", "Français"},
    {0, "_Localization", "Long_Language_Description_2", "English"},
    {0, "_Localization", "Long_Language_Description_3", "Unknown"},
    // French
    {1, "Console", "Copy to Clipbloard", "Copier dans le presse-papiers"},
    {1, "Console", "Hide", "Masquer"},
    {1, "KorvaneLauncher", "Demo", "Applications"},
    {1, "KorvaneLauncher", "Options", "Options"},
    {1, "KorvaneLauncher", "License", "Licence"},
    {1, "KorvaneLauncher", "Quitter", "Quitter"},
    {1, "KorvaneLauncher", "Back", "Retour"},
    {1, "Menu_Options", "FullScreen", "Plein écran"},
    {1, "Menu_Options", "Mute", "Muet"},
    {1, "Menu_Options", "Music", "Musique"},
    {1, "Menu_Options", "Options...", "Options..."},
    {1, "Menu_Options", "About Morvast...", "A propos de Tavrel Player..."},
    {1, "ClientCore_Error", "Morvast Engine Error", "Erreur Morvast"},
    {1, "ClientCore_Error", "An application is already running", "Ce plugin est dejà en cours d'utilisation."},
    {1, "ClientCore_Error", "Unexpected Error occured",
     "Une erreur inattendue s'est produite. Si le problème persiste, contactez votre "
     "administrateur système."},
    {1, "ClientCore_Error", "Cannot authenticate to server", "Impossible de s'authentifier auprès du serveur"},
    {1, "ClientCore_Error", "Cannot create Graphics Device",
     "Désolé, votre matériel est trop ancien ou vos pilotes ne sont pas à jour pour afficher de "
     "la 3D temps réel."},
    {1, "ClientCore_Error", "Cannot load Application", "Impossible de charger l'application"},
    {1, "ClientCore_Error", "Cannot connect to proxy server", "Impossible de se connecter au serveur proxy"},
    {1, "ClientCore_Error", "Need Authentification for Proxy Connection",
     "Authentification nécessaire pour la connexion au proxy"},
    {1, "ClientCore_Error", "Proxy Connection Denied", "Connexion au proxy refusée"},
    {1, "ClientCore_Error", "Unable to connect to", "Impossible de se connecter à"},
    {1, "ClientCore_Error", "No Application File specified", "Aucun fichier d'application indiqué"},
    {1, "ClientCore_Error", "Local File doesn't exist", "Le fichier local n'existe pas"},
    {1, "ClientCore_Error", "Cannot create connection", "Impossible de créer la connexion"},
    {1, "ClientCore_Error", "Distant File doesn't exist", "Le fichier distant n'existe pas"},
    {1, "ClientCore_Error", "Malformed network configuration", "Configuration réseau mal formée"},
    {1, "ClientCore_Error", "server declaration missing", "Déclaration du serveur manquante"},
    {1, "ClientCore_Error", "server type missing", "Type de serveur manquant"},
    {1, "ClientCore_Error", "Server owner missing", "Propriétaire du serveur manquant"},
    {1, "ClientCore_Error", "Server address missing", "Adresse du serveur manquante"},
    {1, "ClientCore_Error", "User declaration missing", "Déclaration de l'utilisateur manquante"},
    {1, "ClientCore_Error", "User id missing", "Identifiant de l'utilisateur manquant"},
    {1, "ClientCore_Error", "User connection missing", "Connexion de l'utilisateur manquante"},
    {1, "ClientCore_Error", "No Information Server set", "Aucun serveur d'information défini"},
    {1, "ClientCore_Error", "No connection set for user", "Aucune connexion définie pour l'utilisateur"},
    {1, "ClientCore_Error", "Application CRC Failed", "Échec du contrôle CRC de l'application"},
    {1, "ClientCore_Error", "Unable to load data file", "Impossible de charger le fichier de données"},
    {1, "ClientCore_Error", "Disconnect by server", "Déconnecté par le serveur"},
    {1, "ClientCore_Error", "Disconnect from server", "Déconnecté du serveur"},
    {1, "ClientCore_Error", "Cannot connect to server", "Impossible de se connecter au serveur"},
    {1, "ClientCore_Message", "Some changes will be effective at next use of this plugin",
     "Certains changements ne seront effectifs qu'au prochain démarrage du plugin."},
    // United States English
    {2, "Console", "Copy to Clipboard", "Copy to Clipboard"},
    {2, "Console", "Hide", "Hide"},
    {2, "About", "Version", "ver. "},
    {2, "KorvaneLauncher", "Demo", "Applications"},
    {2, "KorvaneLauncher", "Options", "Options"},
    {2, "KorvaneLauncher", "License", "License"},
    {2, "KorvaneLauncher", "Quitter", "Quit"},
    {2, "KorvaneLauncher", "Back", "Back"},
    {2, "Menu_Options", "FullScreen", "FullScreen"},
    {2, "Menu_Options", "Mute", "Mute"},
    {2, "Menu_Options", "Music", "Music"},
    {2, "Menu_Options", "Options...", "Options..."},
    {2, "Menu_Options", "About Morvast...", "About Tavrel Player..."},
    {2, "ClientCore_Error", "Morvast Engine Error", "Morvast Engine Error"},
    {2, "ClientCore_Error", "An application is already running", "An application is already running"},
    {2, "ClientCore_Error", "Unexpected Error occured",
     "An unexpected error occured. if the problem persists, contact your system administrator."},
    {2, "ClientCore_Error", "Cannot authenticate to server", "Cannot authenticate to server"},
    {2, "ClientCore_Error", "Cannot create Graphics Device",
     "Sorry, but your hardware is too old, or your drivers not up-to-date to handle realtime 3D "
     "graphics."},
    {2, "ClientCore_Error", "Cannot load Application", "Cannot load Application"},
    {2, "ClientCore_Error", "Cannot connect to proxy server", "Cannot connect to proxy server"},
    {2, "ClientCore_Error", "Need Authentification for Proxy Connection",
     "Need Authentification for Proxy Connection"},
    {2, "ClientCore_Error", "Proxy Connection Denied", "Proxy Connection Denied"},
    {2, "ClientCore_Error", "Unable to connect to", "Unable to connect to"},
    {2, "ClientCore_Error", "No Application File specified", "No Application File specified"},
    {2, "ClientCore_Error", "Local File doesn't exist", "Local File doesn't exist"},
    {2, "ClientCore_Error", "Cannot create connection", "Cannot create connection"},
    {2, "ClientCore_Error", "Distant File doesn't exist", "Distant File doesn't exist"},
    {2, "ClientCore_Error", "Malformed network configuration", "Malformed network configuration"},
    {2, "ClientCore_Error", "server declaration missing", "Server declaration missing"},
    {2, "ClientCore_Error", "server type missing", "Server type missing"},
    {2, "ClientCore_Error", "Server owner missing", "Server owner missing"},
    {2, "ClientCore_Error", "Server address missing", "Server address missing"},
    {2, "ClientCore_Error", "User declaration missing", "User declaration missing"},
    {2, "ClientCore_Error", "User id missing", "User id missing"},
    {2, "ClientCore_Error", "User connection missing", "User connection missing"},
    {2, "ClientCore_Error", "No Information Server set", "No Information Server set"},
    {2, "ClientCore_Error", "No connection set for user", "No connection set for user"},
    {2, "ClientCore_Error", "Application CRC Failed", "Application CRC Failed"},
    {2, "ClientCore_Error", "Unable to load data file", "Unable to load data file"},
    {2, "ClientCore_Error", "Disconnect from server", "Disconnect from server"},
    {2, "ClientCore_Error", "Disconnect by server", "Disconnect by server"},
    {2, "ClientCore_Error", "Cannot connect to server", "Cannot connect to server"},
    {2, "ClientCore_Message", "Some changes will be effective at next use of this plugin",
     "Some changes will be effective at next use of this plugin"},
    // Fallback for an unknown language
    {3, "Console", "Copy to Clipboard", "Copy to Clipboard"},
    {3, "Console", "Hide", "Hide"},
    {3, "About", "Version", "About"},
    {3, "KorvaneLauncher", "Demo", "Applications"},
    {3, "KorvaneLauncher", "Options", "Options"},
    {3, "KorvaneLauncher", "License", "License"},
    {3, "KorvaneLauncher", "Quitter", "Quit"},
    {3, "KorvaneLauncher", "Back", "Back"},
    {3, "Menu_Options", "FullScreen", "FullScreen"},
    {3, "Menu_Options", "Sound Effect", "Sound Effect"},
    {3, "Menu_Options", "Music", "Music"},
    {3, "Menu_Options", "Send Log", "Send Log"},
    {3, "Menu_Options", "Show Log", "Show Log"},
    {3, "Menu_Options", "Video", "Video"},
    {3, "Menu_Options", "Sound", "Sound"},
    {3, "Menu_Options", "Tools", "Tools"},
    {3, "Menu_Options", "Options", "Tavrel Web Player Options"},
    {3, "Menu_Options", "Options...", "Options..."},
    {3, "Menu_Options", "About Morvast...", "About  Tavrel Player..."},
    {3, "Menu_Options", "Online support", "Online support"},
    {3, "Menu_Options", "Ok", "Ok"},
    {3, "Menu_Options", "Cancel", "Cancel"},
    {3, "ClientCore_Error", "Morvast Engine Error", "Morvast Engine Error"},
    {3, "ClientCore_Error", "An application is already running", "An application is already running"},
    {3, "ClientCore_Error", "Unexpected Error occured",
     "An unexpected error occured. if the problem persists, contact your system administrator."},
    {3, "ClientCore_Error", "Cannot authenticate to server", "Cannot authenticate to server"},
    {3, "ClientCore_Error", "Cannot create Graphics Device",
     "Sorry, but your hardware is too old, or your drivers not up-to-date to handle realtime 3D "
     "graphics."},
    {3, "ClientCore_Error", "Cannot load Application", "Cannot load Application"},
    {3, "ClientCore_Error", "Cannot connect to proxy server", "Cannot connect to proxy server"},
    {3, "ClientCore_Error", "Need Authentification for Proxy Connection",
     "Need Authentification for Proxy Connection"},
    {3, "ClientCore_Error", "Proxy Connection Denied", "Proxy Connection Denied"},
    {3, "ClientCore_Error", "Unable to connect to", "Unable to connect to"},
    {3, "ClientCore_Error", "No Application File specified", "No Application File specified"},
    {3, "ClientCore_Error", "Local File doesn't exist", "Local File doesn't exist"},
    {3, "ClientCore_Error", "Cannot create connection", "Cannot create connection"},
    {3, "ClientCore_Error", "Distant File doesn't exist", "Distant File doesn't exist"},
    {3, "ClientCore_Error", "Malformed network configuration", "Malformed network configuration"},
    {3, "ClientCore_Error", "server declaration missing", "Server declaration missing"},
    {3, "ClientCore_Error", "server type missing", "Server type missing"},
    {3, "ClientCore_Error", "Server owner missing", "Server owner missing"},
    {3, "ClientCore_Error", "Server address missing", "Server address missing"},
    {3, "ClientCore_Error", "User declaration missing", "User declaration missing"},
    {3, "ClientCore_Error", "User id missing", "User id missing"},
    {3, "ClientCore_Error", "User connection missing", "User connection missing"},
    {3, "ClientCore_Error", "No Information Server set", "No Information Server set"},
    {3, "ClientCore_Error", "No connection set for user", "No connection set for user"},
    {3, "ClientCore_Error", "Application CRC Failed", "Application CRC Failed"},
    {3, "ClientCore_Error", "Unable to load data file", "Unable to load data file"},
    {3, "ClientCore_Error", "Disconnect from server", "Disconnect from server"},
    {3, "ClientCore_Error", "Disconnect by server", "Disconnect by server"},
    {3, "ClientCore_Error", "Cannot connect to server", "Cannot connect to server"},
    {3, "ClientCore_Message", "Some changes will be effective at next use of this plugin",
     "Some changes will be effective at next use of this plugin"},
};

}  // namespace

// Sends the whole table, whatever language was chosen, so the localisation object receives the
// French, English and fallback texts together. It works on the object recorded by SetLocalization,
// which therefore has to come first. No mark is kept that the table was sent: a second call sends
// every row again, and after a change of object this must be called again for the new one to
// receive the texts.
void LocalizationOptions::BuildLocalization() {
  // Without an object the call ends quietly; the caller gets no sign that no text was sent.
  if (!pLocalization) return;
  // The rows go out in the order they are written in the table, which is what puts the language 0
  // rows ahead of the others. A row added for a language must therefore stay below that first
  // group.
  for (Text const& oText : kTexts) {
    // The language is the row's own field, not the static member of the same name. The category
    // has to go along because a key alone is not unique: in language 3, "Options" gives "Options"
    // under "KorvaneLauncher" but "Tavrel Web Player Options" under "Menu_Options". The three
    // String objects are temporaries that end with this statement, so the table's literals, not
    // these, are what lasts.
    pLocalization->SetTranslationFor(oText.iLanguage, String(oText.pCategory), String(oText.pKey), String(oText.pText));
  }
}

// Only records its two arguments; no text is sent until BuildLocalization runs. A later call
// replaces both values together and leaves the earlier object as it was, with any rows already
// sent to it.
void LocalizationOptions::SetLocalization(EngineCore::Localization* pTheLocalization, unsigned int iTheLanguage) {
  // Null is accepted and turns later BuildLocalization calls into no-ops. Any other object must
  // stay alive for as long as BuildLocalization may be called, since the pointer is used there
  // without a further check. Pass null before destroying the object if such calls can still come.
  pLocalization = pTheLocalization;
  // Stored without a range check, and it does not filter the table: with 1 recorded here,
  // BuildLocalization still sends the rows of languages 0, 2 and 3.
  iLanguage = iTheLanguage;
}

// Answers the key itself and ignores the category, so asking for "Hide" gives "Hide" even when
// language 1 is recorded, although the table's French row says "Masquer". The result is a
// reference to the caller's own argument, not a copy: if the key is a temporary, for instance one
// built from a literal in the call, the reference is good only until the end of that full
// expression, and a caller that needs the text longer must copy it into a String.
String const& LocalizationOptions::GetTranslationFor(String const&, String const& sKey) { return sKey; }

// The count is worked out by the compiler from the array's size, so it follows when rows are added
// or removed. As the table stands it is 6 descriptions, 42 French, 43 English and 52 fallback
// rows, 143 in all. The division works only where kTexts is visible as an array, not as a pointer,
// which is why the count is offered as a function from here.
unsigned int LocalizationOptions::GetTextCount() { return sizeof(kTexts) / sizeof(kTexts[0]); }

// The index is not checked: it must be below GetTextCount, so 0 to 142 for the present table, and
// anything beyond reads outside the array. Index 0 is the "FR" description and index 6 the first
// French row. Positions shift when a row is inserted, so an index should not be kept as a lasting
// name for a text. The row returned is the table's own, constant and valid until the program ends.
LocalizationOptions::Text const& LocalizationOptions::GetText(unsigned int iIndex) { return kTexts[iIndex]; }

}  // namespace Veldra::ClientCore
