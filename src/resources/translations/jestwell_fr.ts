<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>QObject</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>data::texts</name>
    <message>
        <source>Modified</source>
        <translation>Modifiée</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>A search text cannot contain all three of the characters &apos; &quot; and ] together.  Please leave one of them out.</source>
        <translation>Un texte de recherche ne peut pas contenir à la fois les trois caractères &apos; &quot; et ].  Veuillez en omettre un.</translation>
    </message>
    <message>
        <source>No Database Loaded</source>
        <translation>Aucune base de données chargée</translation>
    </message>
    <message>
        <source>Use the File Menu to Open or Create One</source>
        <translation>Ouvrez-en ou créez-en une par le menu Fichier</translation>
    </message>
    <message>
        <source>Importing Text Files</source>
        <translation>Importer des fichiers texte</translation>
    </message>
    <message>
        <source>Importing a text file requires the following steps:</source>
        <translation>L’importation d’un fichier texte demande les étapes suivantes :</translation>
    </message>
    <message>
        <source>1. Supply a new database name.  This database will be created and will contain the imported records.</source>
        <translation>1. Indiquez le nom d’une nouvelle base de données.  Cette base sera créée et contiendra les enregistrements importés.</translation>
    </message>
    <message>
        <source>2. Supply the text file name to import.</source>
        <translation>2. Indiquez le nom du fichier texte à importer.</translation>
    </message>
    <message>
        <source>The text file must follow a specific format, described in the help and on the Jestwell web page.</source>
        <translation>Le fichier texte doit suivre un format précis, décrit dans l’aide et sur la page web de Jestwell.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Create Joke Database</source>
        <translation>Créer une base de blagues</translation>
    </message>
    <message>
        <source>Open Joke Database</source>
        <translation>Ouvrir une base de blagues</translation>
    </message>
    <message>
        <source>Save Joke Database As</source>
        <translation>Enregistrer la base de blagues sous</translation>
    </message>
    <message>
        <source>The file could not be read.</source>
        <translation>Le fichier n’a pas pu être lu.</translation>
    </message>
    <message>
        <source>%1 of %2 recs</source>
        <translation>%1 sur %2 enreg.</translation>
    </message>
    <message>
        <source>%1 is not a joke database (it has no NUMB, TYPE, TITL, TEXT and MEMO fields)</source>
        <translation>%1 n’est pas une base de blagues (elle n’a pas les champs NUMB, TYPE, TITL, TEXT et MEMO)</translation>
    </message>
    <message>
        <source>Nothing was appended from %1. It is not a dBASE table.</source>
        <translation>Rien n’a été ajouté depuis %1. Ce n’est pas une table dBASE.</translation>
    </message>
    <message>
        <source>Nothing was appended from %1.

%2</source>
        <translation>Rien n’a été ajouté depuis %1.

%2</translation>
    </message>
    <message>
        <source>The joke database refused joke %1.</source>
        <translation>La base de blagues a refusé la blague %1.</translation>
    </message>
    <message>
        <source>Only a text file can be imported: %1.</source>
        <translation>Seul un fichier texte peut être importé : %1.</translation>
    </message>
    <message>
        <source>The file could not be read: %1.</source>
        <translation>Le fichier n’a pas pu être lu : %1.</translation>
    </message>
    <message>
        <source>Line %1 takes the imported file past what one joke may hold (%2 bytes a line, %3 bytes a text or notes). It may not be a text file; nothing from that line on was imported.</source>
        <translation>La ligne %1 dépasse ce qu’une blague peut contenir (%2 octets par ligne, %3 octets par texte ou note). Ce n’est peut-être pas un fichier texte ; rien n’a été importé à partir de cette ligne.</translation>
    </message>
    <message>
        <source>Line %1 holds an end-of-file mark (Ctrl+Z) with more of the file after it. Remove the mark and import the file again; nothing from that line on was imported.</source>
        <translation>La ligne %1 contient une marque de fin de fichier (Ctrl+Z) suivie d’autres données. Supprimez la marque et importez à nouveau le fichier ; rien n’a été importé à partir de cette ligne.</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>A line holding only % would split a fortune in two; it was written with a blank after it in %1.</source>
        <translation>Une ligne ne contenant que % couperait une citation en deux ; elle a été écrite suivie d’une espace dans %1.</translation>
    </message>
    <message>
        <source>Importing the file will read %1 otherwise: a line of the text reads &quot;Memo&quot;, a line of the memo reads &quot;Type&quot;, or the title holds a line break.</source>
        <translation>À l’importation, le fichier lira %1 autrement : une ligne du texte est « Memo », une ligne de la note est « Type », ou le titre contient un saut de ligne.</translation>
    </message>
    <message>
        <source>A fortune needs a text, so these were left out: %1.</source>
        <translation>Une citation demande un texte, celles-ci ont donc été omises : %1.</translation>
    </message>
    <message>
        <source>The file could not be created.</source>
        <translation>Le fichier n’a pas pu être créé.</translation>
    </message>
    <message>
        <source>The file could not be written.</source>
        <translation>Le fichier n’a pas pu être écrit.</translation>
    </message>
    <message>
        <source>The file is one of the database&apos;s own files; writing it would destroy the database.</source>
        <translation>Ce fichier est l’un des fichiers de la base ; l’écrire détruirait la base.</translation>
    </message>
    <message>
        <source>The name is that of a folder.</source>
        <translation>Ce nom est celui d’un dossier.</translation>
    </message>
    <message>
        <source>The name is neither a file nor a pipe nor a device that text can be written to.</source>
        <translation>Ce nom n’est ni un fichier, ni un tube, ni un périphérique où écrire du texte.</translation>
    </message>
    <message>
        <source>The name is that of a pipe that no program reads.</source>
        <translation>Ce nom est celui d’un tube qu’aucun programme ne lit.</translation>
    </message>
    <message>
        <source>text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>memo</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>The %1 of joke %2 is %3 (%4 bytes); a joke&apos;s text or memo holds at most %5.</source>
        <translation>%1 de la blague %2 : %3 (%4 octets) ; le texte ou la note d’une blague contient au plus %5.</translation>
    </message>
    <message>
        <source>The one joke told; starting over</source>
        <translation>La seule blague a été racontée ; on recommence</translation>
    </message>
    <message>
        <source>All %1 jokes told; starting over</source>
        <translation>Les %1 blagues ont toutes été racontées ; on recommence</translation>
    </message>
    <message>
        <source>%1 of %2 told</source>
        <translation>%1 sur %2 racontées</translation>
    </message>
    <message>
        <source>Line %1 of the imported file: %2. Nothing from that line on was imported.</source>
        <translation>Ligne %1 du fichier importé : %2. Rien n’a été importé à partir de cette ligne.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Add the type name %1?

It is not among the type names. Jokes of the file with this type: %2. No stores them as %3.</source>
        <translation>Ajouter le nom de type %1 ?

Il ne figure pas parmi les noms de types. Blagues du fichier de ce type : %2. Non les range sous %3.</translation>
    </message>
    <message>
        <source>Add the type names %1?

They are not among the type names. Jokes of the file with these types: %2. No stores them as %3.</source>
        <translation>Ajouter les noms de types %1 ?

Ils ne figurent pas parmi les noms de types. Blagues du fichier de ces types : %2. Non les range sous %3.</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>The type names could not be added: %1.</source>
        <translation>Les noms de types n’ont pas pu être ajoutés : %1.</translation>
    </message>
    <message>
        <source>Fortune files (jokes between lines holding only %), CSV files (with the columns Type, Title and Text) and JSON files (as Export writes them) are imported too: choose their filter in the file dialog.</source>
        <translation>Les fichiers fortune (blagues entre des lignes ne contenant que %), les fichiers CSV (avec les colonnes Type, Title et Text) et les fichiers JSON (tels qu’Exporter les écrit) s’importent aussi : choisissez leur filtre dans la boîte de dialogue de fichier.</translation>
    </message>
    <message>
        <source>Append Database</source>
        <translation>Ajouter une base</translation>
    </message>
    <message>
        <source>&amp;Recover</source>
        <translation>&amp;Récupérer</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Abandonner</translation>
    </message>
    <message>
        <source>&amp;Later</source>
        <translation>&amp;Plus tard</translation>
    </message>
    <message>
        <source>A fortune file keeps only the texts: the titles, memos or types of %1 are not in it.</source>
        <translation>Un fichier fortune ne garde que les textes : les titres, notes ou types de %1 n’y figurent pas.</translation>
    </message>
    <message>
        <source>The favourites of the file could not be kept: your state folder cannot be written.</source>
        <translation>Les favoris du fichier n’ont pas pu être gardés : votre dossier d’état n’est pas accessible en écriture.</translation>
    </message>
    <message>
        <source>Keep both keeps the other program&apos;s joke under its number and yours under the next free number.</source>
        <translation>Garder les deux garde la blague de l’autre programme sous son numéro et la vôtre sous le prochain numéro libre.</translation>
    </message>
    <message>
        <source>Keep &amp;Mine</source>
        <translation>Garder la &amp;mienne</translation>
    </message>
    <message>
        <source>Keep &amp;Theirs</source>
        <translation>Garder l’&amp;autre</translation>
    </message>
    <message>
        <source>Keep &amp;Both</source>
        <translation>Garder les &amp;deux</translation>
    </message>
    <message>
        <source>Another program saved jokes under numbers that jokes of yours had. Yours moved:</source>
        <translation>Un autre programme a enregistré des blagues sous des numéros que des blagues à vous avaient. Les vôtres ont changé de numéro :</translation>
    </message>
    <message>
        <source>code page byte %1 unknown: the text is read as Windows-1252</source>
        <translation>octet de page de code %1 inconnu : le texte est lu en Windows-1252</translation>
    </message>
    <message>
        <source>No backup of %1 was kept (%2). It was saved all the same.</source>
        <translation>Aucune sauvegarde de %1 n’a été gardée (%2). L’enregistrement a tout de même eu lieu.</translation>
    </message>
    <message>
        <source>%1 has no backup number %2.</source>
        <translation>%1 n’a pas de sauvegarde numéro %2.</translation>
    </message>
    <message>
        <source>%1 has no older backup to restore.</source>
        <translation>%1 n’a pas de sauvegarde plus ancienne à restaurer.</translation>
    </message>
    <message>
        <source>%1 cannot be written.</source>
        <translation>%1 ne peut pas être écrit.</translation>
    </message>
    <message>
        <source>Save the changes to %1 before closing?</source>
        <translation>Enregistrer les modifications de %1 avant de fermer ?</translation>
    </message>
    <message>
        <source>%1 is in use by another program. Try again when it is done.</source>
        <translation>%1 est utilisé par un autre programme. Réessayez quand il aura fini.</translation>
    </message>
    <message>
        <source>A save of %1 that was stopped half-way cannot be finished (%2). Check that its folder can be written.</source>
        <translation>Un enregistrement de %1 interrompu en cours de route ne peut pas être terminé (%2). Vérifiez que son dossier est accessible en écriture.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: the record of a change stopped half-way, %2, belongs to %3 and is not acted on. If %3 is not changing it, &quot;jestwell-cli check --repair %1&quot; sets the record aside.</source>
        <translation>%1 ne peut pas être ouvert : l’enregistrement d’une modification interrompue, %2, appartient à %3 et n’est pas appliqué. Si %3 ne la modifie pas, « jestwell-cli check --repair %1 » met l’enregistrement de côté.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: the record of a change stopped half-way, %2, is damaged or names other files. &quot;jestwell-cli check --repair %1&quot; sets the record aside.</source>
        <translation>%1 ne peut pas être ouvert : l’enregistrement d’une modification interrompue, %2, est endommagé ou nomme d’autres fichiers. « jestwell-cli check --repair %1 » met l’enregistrement de côté.</translation>
    </message>
    <message>
        <source>%1 cannot be written: its folder cannot take new files (%2).</source>
        <translation>%1 ne peut pas être écrit : son dossier ne peut pas recevoir de nouveaux fichiers (%2).</translation>
    </message>
    <message>
        <source>%1 cannot be locked against other programs, so it is left alone: %2.</source>
        <translation>%1 ne peut pas être verrouillé contre les autres programmes, il est donc laissé tel quel : %2.</translation>
    </message>
    <message>
        <source>%1 cannot be replaced%2. Its old files could not all be put back either: they are put back the next time the database is opened.</source>
        <translation>%1 ne peut pas être remplacé%2. Ses anciens fichiers n’ont pas non plus tous pu être remis : ils le seront à la prochaine ouverture de la base.</translation>
    </message>
    <message>
        <source>%1 cannot be replaced%2. The change stopped half-way and is completed the next time the database is opened.</source>
        <translation>%1 ne peut pas être remplacé%2. La modification s’est arrêtée en cours de route et sera terminée à la prochaine ouverture de la base.</translation>
    </message>
    <message>
        <source>%1 cannot be replaced%2. It is unchanged.</source>
        <translation>%1 ne peut pas être remplacé%2. Il est inchangé.</translation>
    </message>
    <message>
        <source>Joke %1 was changed here and deleted by another program.</source>
        <translation>La blague %1 a été modifiée ici et supprimée par un autre programme.</translation>
    </message>
    <message>
        <source>Joke %1 was deleted here and changed by another program.</source>
        <translation>La blague %1 a été supprimée ici et modifiée par un autre programme.</translation>
    </message>
    <message>
        <source>Joke %1 was changed here and by another program.</source>
        <translation>La blague %1 a été modifiée ici et par un autre programme.</translation>
    </message>
    <message>
        <source>Joke %1 is now joke %2.</source>
        <translation>La blague %1 est maintenant la blague %2.</translation>
    </message>
    <message>
        <source>%1 was changed by another program since it was opened, and it cannot be read as a joke database now%2. Replace it with this copy?</source>
        <translation>%1 a été modifié par un autre programme depuis son ouverture et ne peut plus être lu comme base de blagues%2. Le remplacer par cette copie ?</translation>
    </message>
    <message>
        <source>Add Joke %1</source>
        <translation>Ajouter la blague %1</translation>
    </message>
    <message>
        <source>Edit Joke %1</source>
        <translation>Modifier la blague %1</translation>
    </message>
    <message>
        <source>Delete Joke %1</source>
        <translation>Supprimer la blague %1</translation>
    </message>
    <message>
        <source>Delete Jokes %1</source>
        <translation>Supprimer les blagues %1</translation>
    </message>
    <message>
        <source>Jestwell was closed without saving the changes to %1 (last change %2). Recover them?</source>
        <translation>Jestwell a été fermé sans enregistrer les modifications de %1 (dernière modification %2). Les récupérer ?</translation>
    </message>
    <message>
        <source>The database could not be converted to Unicode. %1</source>
        <translation>La base n’a pas pu être convertie en Unicode. %1</translation>
    </message>
    <message>
        <source>Convert to Unicode</source>
        <translation>Convertir en Unicode</translation>
    </message>
    <message>
        <source>This database holds Unicode text already.</source>
        <translation>Cette base contient déjà du texte Unicode.</translation>
    </message>
    <message>
        <source>This database holds %1 text. Converted to Unicode it holds every character of every language, but dBASE programs that predate Unicode no longer read its letters beyond ASCII. The files change when you save.

Convert the database to Unicode?</source>
        <translation>Cette base contient du texte %1. Convertie en Unicode, elle contient tous les caractères de toutes les langues, mais les programmes dBASE antérieurs à Unicode ne lisent plus ses lettres au-delà de l’ASCII. Les fichiers changent à l’enregistrement.

Convertir la base en Unicode ?</translation>
    </message>
    <message>
        <source>joke %1</source>
        <translation>la blague %1</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 et %2 autres</translation>
    </message>
    <message>
        <source>jokes %1</source>
        <translation>les blagues %1</translation>
    </message>
    <message>
        <source>One character of the appended database has no place in this one and was stored as &apos;?&apos; (in record %1).</source>
        <translation>Un caractère de la base ajoutée n’a pas sa place dans celle-ci et a été rangé comme « ? » (dans l’enregistrement %1).</translation>
    </message>
    <message>
        <source>%1 characters of the appended database have no place in this one and were stored as &apos;?&apos; (the first in record %2).</source>
        <translation>%1 caractères de la base ajoutée n’ont pas leur place dans celle-ci et ont été rangés comme « ? » (le premier dans l’enregistrement %2).</translation>
    </message>
    <message>
        <source>The type of record %1 of the appended database (%2) does not fit this database&apos;s TYPE field and was stored as the nearest number it holds.</source>
        <translation>Le type de l’enregistrement %1 de la base ajoutée (%2) ne tient pas dans le champ TYPE de cette base et a été rangé sous le nombre le plus proche qu’il contient.</translation>
    </message>
    <message>
        <source>The types of records %1 of the appended database (the first %2) do not fit this database&apos;s TYPE field and were stored as the nearest numbers it holds.</source>
        <translation>Les types des enregistrements %1 de la base ajoutée (le premier %2) ne tiennent pas dans le champ TYPE de cette base et ont été rangés sous les nombres les plus proches qu’il contient.</translation>
    </message>
    <message>
        <source>on line %1</source>
        <translation>à la ligne %1</translation>
    </message>
    <message>
        <source>on lines %1</source>
        <translation>aux lignes %1</translation>
    </message>
    <message>
        <source>on %1 lines, the first of them %2</source>
        <translation>sur %1 lignes, dont les premières %2</translation>
    </message>
    <message>
        <source>One character of the file has no place in a joke database and was stored as &apos;?&apos; (%1).</source>
        <translation>Un caractère du fichier n’a pas sa place dans une base de blagues et a été rangé comme « ? » (%1).</translation>
    </message>
    <message>
        <source>%1 characters of the file have no place in a joke database and were stored as &apos;?&apos; (%2).</source>
        <translation>%1 caractères du fichier n’ont pas leur place dans une base de blagues et ont été rangés comme « ? » (%2).</translation>
    </message>
    <message>
        <source>A title longer than the %1 characters of a joke title was cut to that length (%2).</source>
        <translation>Un titre plus long que les %1 caractères d’un titre de blague a été coupé à cette longueur (%2).</translation>
    </message>
    <message>
        <source>%1 titles longer than the %2 characters of a joke title were cut to that length (%3).</source>
        <translation>%1 titres plus longs que les %2 caractères d’un titre de blague ont été coupés à cette longueur (%3).</translation>
    </message>
    <message>
        <source>The new database cannot hold these characters of the file: %1 (%2).

Yes makes it a Unicode database, which holds every character, and imports the file into it (recommended); No stores them with a question mark in their place; Cancel removes the new database.</source>
        <translation>La nouvelle base ne peut pas contenir ces caractères du fichier : %1 (%2).

Oui en fait une base Unicode, qui contient tous les caractères, et y importe le fichier (recommandé) ; Non les range avec un point d’interrogation à leur place ; Annuler supprime la nouvelle base.</translation>
    </message>
    <message>
        <source>This database cannot hold these characters of %1: %2.

Yes converts this database to Unicode, which holds every character, before the append (recommended); No stores them with a question mark in their place; Cancel appends nothing.</source>
        <translation>Cette base ne peut pas contenir ces caractères de %1 : %2.

Oui convertit cette base en Unicode, qui contient tous les caractères, avant l’ajout (recommandé) ; Non les range avec un point d’interrogation à leur place ; Annuler n’ajoute rien.</translation>
    </message>
</context>
<context>
    <name>data::types</name>
    <message>
        <source>Other</source>
        <translation>Autre</translation>
    </message>
    <message>
        <source>Knock Knock</source>
        <translation>Toc toc</translation>
    </message>
    <message>
        <source>Limerick</source>
        <translation>Limerick</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Pun</source>
        <translation>Jeu de mots</translation>
    </message>
    <message>
        <source>Ques &amp; Ans</source>
        <translation>Question-réponse</translation>
    </message>
    <message>
        <source>Quote</source>
        <translation>Citation</translation>
    </message>
    <message>
        <source>Story</source>
        <translation>Histoire</translation>
    </message>
</context>
<context>
    <name>joke_windows::DisplayWindow</name>
    <message>
        <source>Joke</source>
        <translation>Blague</translation>
    </message>
    <message>
        <source>The joke shown; its number and title are above it</source>
        <translation>La blague affichée ; son numéro et son titre sont au-dessus</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>&amp;Previous Joke</source>
        <translation>Blague &amp;précédente</translation>
    </message>
    <message>
        <source>&amp;Random Joke</source>
        <translation>Blague au &amp;hasard</translation>
    </message>
    <message>
        <source>&amp;Next Joke</source>
        <translation>Blague &amp;suivante</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Output to File...</source>
        <translation>&amp;Sortie vers un fichier...</translation>
    </message>
    <message>
        <source>P&amp;rint Setup ...</source>
        <translation>&amp;Configuration de l’impression ...</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>Im&amp;primer</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>Joke #%1: </source>
        <translation>Blague n° %1 : </translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>Select A&amp;ll</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message>
        <source>&amp;Edit Joke ...</source>
        <translation>&amp;Modifier la blague ...</translation>
    </message>
    <message>
        <source>Favourite</source>
        <translation>Favori</translation>
    </message>
    <message>
        <source>A favourite joke (Ctrl+D)</source>
        <translation>Une blague favorite (Ctrl+D)</translation>
    </message>
    <message>
        <source>&amp;Favourite</source>
        <translation>&amp;Favori</translation>
    </message>
    <message>
        <source>This joke is one of your favourites</source>
        <translation>Cette blague fait partie de vos favoris</translation>
    </message>
    <message>
        <source>Marks this joke as a favourite</source>
        <translation>Marque cette blague comme favorite</translation>
    </message>
</context>
<context>
    <name>joke_windows::JokeEditor</name>
    <message>
        <source>Num:</source>
        <translation>Num :</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type :</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titre :</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Texte :</translation>
    </message>
    <message>
        <source>Memo:</source>
        <translation>Note :</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numéro</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>The kind of joke; type a name or choose one</source>
        <translation>Le genre de blague ; saisissez un nom ou choisissez-en un</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>The joke&apos;s title, as the list shows it</source>
        <translation>Le titre de la blague, tel que la liste l’affiche</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>The joke itself</source>
        <translation>La blague elle-même</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Notes of your own, such as where the joke comes from</source>
        <translation>Vos propres notes, par exemple l’origine de la blague</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Export to Database...</source>
        <translation>&amp;Exporter vers une base...</translation>
    </message>
    <message>
        <source>&amp;Output to File...</source>
        <translation>&amp;Sortie vers un fichier...</translation>
    </message>
    <message>
        <source>P&amp;rint Setup ...</source>
        <translation>&amp;Configuration de l’impression ...</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>Im&amp;primer</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;Utility</source>
        <translation>&amp;Outils</translation>
    </message>
    <message>
        <source>Setu&amp;p Spelling Checker</source>
        <translation>Configurer le &amp;correcteur</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message>
        <source>Check &amp;Spelling</source>
        <translation>Vérifier l’&amp;orthographe</translation>
    </message>
    <message>
        <source>Favourite</source>
        <translation>Favori</translation>
    </message>
    <message>
        <source>A favourite joke (Ctrl+D), kept when the joke is saved</source>
        <translation>Une blague favorite (Ctrl+D), gardée quand la blague est enregistrée</translation>
    </message>
    <message>
        <source>&amp;Favourite</source>
        <translation>&amp;Favori</translation>
    </message>
</context>
<context>
    <name>joke_windows::StatisticsWindow</name>
    <message>
        <source>Collection Statistics</source>
        <translation>Statistiques de la collection</translation>
    </message>
    <message>
        <source>Jokes</source>
        <translation>Blagues</translation>
    </message>
    <message>
        <source>With a memo</source>
        <translation>Avec une note</translation>
    </message>
    <message>
        <source>Favourites</source>
        <translation>Favoris</translation>
    </message>
    <message>
        <source>Told</source>
        <translation>Racontées</translation>
    </message>
    <message>
        <source>Not yet told</source>
        <translation>Pas encore racontées</translation>
    </message>
</context>
<context>
    <name>joke_windows::texts</name>
    <message>
        <source>The joke could not be written to the database. It is still in the editor.</source>
        <translation>La blague n’a pas pu être écrite dans la base. Elle est toujours dans l’éditeur.</translation>
    </message>
    <message>
        <source>The joke could not be deleted from the database.</source>
        <translation>La blague n’a pas pu être supprimée de la base.</translation>
    </message>
    <message>
        <source>Add a new Joke</source>
        <translation>Ajouter une nouvelle blague</translation>
    </message>
    <message>
        <source>Tell Me a Joke</source>
        <translation>Raconte-moi une blague</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>The joke in the editor is not saved.  Lose it?</source>
        <translation>La blague dans l’éditeur n’est pas enregistrée.  L’abandonner ?</translation>
    </message>
    <message>
        <source>Misspelled Word?</source>
        <translation>Mot mal orthographié ?</translation>
    </message>
    <message>
        <source>Spelling Check Complete</source>
        <translation>Vérification de l’orthographe terminée</translation>
    </message>
    <message>
        <source>Check Spelling</source>
        <translation>Vérifier l’orthographe</translation>
    </message>
    <message>
        <source>No database is open, so the joke cannot be saved. It is still in the editor.</source>
        <translation>Aucune base n’est ouverte, la blague ne peut donc pas être enregistrée. Elle est toujours dans l’éditeur.</translation>
    </message>
    <message>
        <source>This is the working copy of the open database. Save the joke instead.</source>
        <translation>Ceci est la copie de travail de la base ouverte. Enregistrez plutôt la blague.</translation>
    </message>
    <message>
        <source>This is the open database: the next Save would replace the exported joke. Save the joke instead.</source>
        <translation>Ceci est la base ouverte : le prochain enregistrement remplacerait la blague exportée. Enregistrez plutôt la blague.</translation>
    </message>
    <message>
        <source> or </source>
        <translation> ou </translation>
    </message>
    <message>
        <source>The spelling checker failed to load. It belongs in the program&apos;s folder or its library folder, as %1.

%2</source>
        <translation>Le correcteur orthographique n’a pas pu être chargé. Il doit se trouver dans le dossier du programme ou son dossier de bibliothèques, sous le nom %1.

%2</translation>
    </message>
    <message>
        <source>The spelling checker %1 has no check function (SpellCheck), so nothing was checked.</source>
        <translation>Le correcteur %1 n’a pas de fonction de vérification (SpellCheck), rien n’a donc été vérifié.</translation>
    </message>
    <message>
        <source>Unable to write the file &quot;%1&quot;: %2.</source>
        <translation>Impossible d’écrire le fichier « %1 » : %2.</translation>
    </message>
    <message>
        <source>Joke #%1 is not in the database any more, so nothing was changed. Perhaps it was deleted or another database was opened.</source>
        <translation>La blague n° %1 n’est plus dans la base, rien n’a donc été modifié. Elle a peut-être été supprimée ou une autre base a été ouverte.</translation>
    </message>
    <message>
        <source>The joke could not be written to %1.</source>
        <translation>La blague n’a pas pu être écrite dans %1.</translation>
    </message>
    <message>
        <source>Joke #%1 is not in the database any more. Perhaps it was deleted; the list shows the jokes there are now.</source>
        <translation>La blague n° %1 n’est plus dans la base. Elle a peut-être été supprimée ; la liste affiche les blagues présentes.</translation>
    </message>
    <message>
        <source>There is no joke with this number in the database any more. Perhaps it was deleted or renumbered; the list shows the jokes there are now.</source>
        <translation>Il n’y a plus de blague portant ce numéro dans la base. Elle a peut-être été supprimée ou renumérotée ; la liste affiche les blagues présentes.</translation>
    </message>
    <message>
        <source>There is no joke type named &apos;%1&apos;. Choose one from the list or add it in Options &gt; Type Names.</source>
        <translation>Il n’existe pas de type de blague nommé « %1 ». Choisissez-en un dans la liste ou ajoutez-le dans Options &gt; Noms des types.</translation>
    </message>
    <message>
        <source>No joke of this database is as the options ask: none is a favourite, or none is short enough. See the Startup Options.</source>
        <translation>Aucune blague de cette base ne répond aux options : aucune n’est favorite, ou aucune n’est assez courte. Voir les options de démarrage.</translation>
    </message>
    <message>
        <source>Your favourites and the jokes told could not be saved in your state folder; they hold until Jestwell ends.</source>
        <translation>Vos favoris et les blagues racontées n’ont pas pu être enregistrés dans votre dossier d’état ; ils valent jusqu’à la fin de Jestwell.</translation>
    </message>
    <message>
        <source>The joke database cannot hold these characters: %1.

Yes converts the database to Unicode, which holds every character (recommended); No saves the joke with a question mark in their place; Cancel goes back to the editor.</source>
        <translation>La base de blagues ne peut pas contenir ces caractères : %1.

Oui convertit la base en Unicode, qui contient tous les caractères (recommandé) ; Non enregistre la blague avec un point d’interrogation à leur place ; Annuler revient à l’éditeur.</translation>
    </message>
</context>
<context>
    <name>options::OutputOptionsDialog</name>
    <message>
        <source>Output Options</source>
        <translation>Options de sortie</translation>
    </message>
    <message>
        <source>Fold on </source>
        <translation>Couper à </translation>
    </message>
    <message>
        <source>characters</source>
        <translation>caractères</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Fold width up or down</source>
        <translation>Augmenter ou diminuer la largeur de coupe</translation>
    </message>
    <message>
        <source>Steps the fold width by one</source>
        <translation>Change la largeur de coupe d’une unité</translation>
    </message>
    <message>
        <source>Fold width</source>
        <translation>Largeur de coupe</translation>
    </message>
    <message>
        <source>Printed and saved jokes fold their lines at this many characters</source>
        <translation>Les blagues imprimées et enregistrées coupent leurs lignes à ce nombre de caractères</translation>
    </message>
    <message>
        <source>Your &amp;web address:</source>
        <translation>Votre adresse &amp;web :</translation>
    </message>
    <message>
        <source>Your &amp;telephone:</source>
        <translation>Votre &amp;téléphone :</translation>
    </message>
    <message>
        <source>Your web address</source>
        <translation>Votre adresse web</translation>
    </message>
    <message>
        <source>Printed in the credit line of some pages; leave it empty for none</source>
        <translation>Imprimée dans la mention de certaines pages ; laissez vide pour aucune</translation>
    </message>
    <message>
        <source>Your telephone</source>
        <translation>Votre téléphone</translation>
    </message>
    <message>
        <source>Printed in the credit line of the other pages; leave it empty for none</source>
        <translation>Imprimé dans la mention des autres pages ; laissez vide pour aucun</translation>
    </message>
    <message>
        <source>&amp;Backups kept of each database:</source>
        <translation>&amp;Sauvegardes gardées par base :</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>Backups kept of each database</source>
        <translation>Sauvegardes gardées par base</translation>
    </message>
    <message>
        <source>Each Save keeps the version it replaces; the oldest beyond this number go</source>
        <translation>Chaque enregistrement garde la version qu’il remplace ; les plus anciennes au-delà de ce nombre disparaissent</translation>
    </message>
</context>
<context>
    <name>options::StartupOptionsDialog</name>
    <message>
        <source>Startup Options</source>
        <translation>Options de démarrage</translation>
    </message>
    <message>
        <source>Default Database:</source>
        <translation>Base par défaut :</translation>
    </message>
    <message>
        <source>Browse ...</source>
        <translation>Parcourir ...</translation>
    </message>
    <message>
        <source>Tell me one joke upon startup</source>
        <translation>Me raconter une blague au démarrage</translation>
    </message>
    <message>
        <source>Tell me a new joke every</source>
        <translation>Me raconter une nouvelle blague toutes les</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Minutes up or down</source>
        <translation>Augmenter ou diminuer les minutes</translation>
    </message>
    <message>
        <source>Steps the minutes by one</source>
        <translation>Change les minutes d’une unité</translation>
    </message>
    <message>
        <source>Default Database</source>
        <translation>Base par défaut</translation>
    </message>
    <message>
        <source>The database opened when Jestwell starts</source>
        <translation>La base de données ouverte au démarrage de Jestwell</translation>
    </message>
    <message>
        <source>Chooses the default database from the files</source>
        <translation>Choisit la base par défaut parmi les fichiers</translation>
    </message>
    <message>
        <source>Shows a joke from the default database when Jestwell starts</source>
        <translation>Affiche une blague de la base par défaut au démarrage de Jestwell</translation>
    </message>
    <message>
        <source>Shows a new joke again and again, the minutes apart that follow</source>
        <translation>Affiche régulièrement une nouvelle blague, à l’intervalle en minutes qui suit</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Minutes between two jokes</source>
        <translation>Minutes entre deux blagues</translation>
    </message>
    <message>
        <source>Tell each joke once before repeating</source>
        <translation>Raconter chaque blague une fois avant de répéter</translation>
    </message>
    <message>
        <source>Favourites only</source>
        <translation>Favoris seulement</translation>
    </message>
    <message>
        <source>Timed jokes: short ones only</source>
        <translation>Blagues régulières : courtes seulement</translation>
    </message>
    <message>
        <source>Tells every joke of the database once before any joke is told again</source>
        <translation>Raconte chaque blague de la base une fois avant d’en raconter une à nouveau</translation>
    </message>
    <message>
        <source>Tells only the jokes marked with the star, in the display window and on the timer</source>
        <translation>Ne raconte que les blagues marquées d’une étoile, dans la fenêtre d’affichage et à intervalles</translation>
    </message>
    <message>
        <source>The jokes told every few minutes have at most 160 characters</source>
        <translation>Les blagues racontées toutes les quelques minutes ont au plus 160 caractères</translation>
    </message>
    <message>
        <source>Timed jokes as desktop notifications</source>
        <translation>Blagues régulières en notifications du bureau</translation>
    </message>
    <message>
        <source>Quiet hours from</source>
        <translation>Heures calmes de</translation>
    </message>
    <message>
        <source>to</source>
        <translation>à</translation>
    </message>
    <message>
        <source>Where the desktop shows notifications, the timed joke comes as one, with Show and Another; otherwise in the display window</source>
        <translation>Là où le bureau affiche des notifications, la blague régulière arrive sous cette forme, avec Afficher et Une autre ; sinon dans la fenêtre d’affichage</translation>
    </message>
    <message>
        <source>No timed joke from this time (HH:MM)</source>
        <translation>Pas de blague régulière à partir de cette heure (HH:MM)</translation>
    </message>
    <message>
        <source>Quiet hours to</source>
        <translation>Heures calmes jusqu’à</translation>
    </message>
    <message>
        <source>until this time (HH:MM)</source>
        <translation>jusqu’à cette heure (HH:MM)</translation>
    </message>
</context>
<context>
    <name>options::TypeNamesDialog</name>
    <message>
        <source>Type Name Maintenance</source>
        <translation>Gestion des types</translation>
    </message>
    <message>
        <source>Existing Names:</source>
        <translation>Noms existants :</translation>
    </message>
    <message>
        <source>New Name:</source>
        <translation>Nouveau nom :</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Renommer</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Existing Names</source>
        <translation>Noms existants</translation>
    </message>
    <message>
        <source>The joke types; choose one to rename it</source>
        <translation>Les types de blagues ; choisissez-en un pour le renommer</translation>
    </message>
    <message>
        <source>New Name</source>
        <translation>Nouveau nom</translation>
    </message>
    <message>
        <source>A type to add, or the new name of the chosen type</source>
        <translation>Un type à ajouter, ou le nouveau nom du type choisi</translation>
    </message>
</context>
<context>
    <name>options::texts</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Misformed number, please re-type.</source>
        <translation>Nombre mal formé, veuillez le ressaisir.</translation>
    </message>
    <message>
        <source>Startup Database</source>
        <translation>Base de démarrage</translation>
    </message>
    <message>
        <source>No database name specified for random joke on startup!</source>
        <translation>Aucun nom de base indiqué pour la blague au démarrage !</translation>
    </message>
    <message>
        <source>Cannot create a Type with a duplicate name!</source>
        <translation>Impossible de créer un type avec un nom en double !</translation>
    </message>
    <message>
        <source>Cannot create a Type: a type name is one line, without line breaks.</source>
        <translation>Impossible de créer un type : un nom de type tient sur une ligne, sans saut de ligne.</translation>
    </message>
    <message>
        <source>Cannot create a Type: the list of type names is full (1024 names). Rename an existing name instead.</source>
        <translation>Impossible de créer le type : la liste des types est pleine (1024 noms). Renommez plutôt un nom existant.</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1. Nothing has been lost; please check that the folder can be written to and try again.</source>
        <translation>Les réglages n’ont pas pu être enregistrés dans %1. Rien n’est perdu ; vérifiez que le dossier est accessible en écriture et réessayez.</translation>
    </message>
    <message>
        <source>Please type a fold width from 20 to 250 characters.</source>
        <translation>Veuillez saisir une largeur de coupe de 20 à 250 caractères.</translation>
    </message>
    <message>
        <source>Please type the minutes between two jokes as a whole number from 1 to 1440.</source>
        <translation>Veuillez saisir les minutes entre deux blagues sous forme d’un nombre entier de 1 à 1440.</translation>
    </message>
    <message>
        <source>Please type the quiet hours as HH:MM, from 00:00 to 23:59, or leave both empty.</source>
        <translation>Veuillez saisir les heures calmes au format HH:MM, de 00:00 à 23:59, ou laissez les deux vides.</translation>
    </message>
</context>
<context>
    <name>platform::Library</name>
    <message>
        <source>The program&apos;s folder is unknown.</source>
        <translation>Le dossier du programme est inconnu.</translation>
    </message>
    <message>
        <source>No library loaded.</source>
        <translation>Aucune bibliothèque chargée.</translation>
    </message>
    <message>
        <source>Not a plain library file name: %1</source>
        <translation>Pas un simple nom de fichier de bibliothèque : %1</translation>
    </message>
    <message>
        <source>No such library: %1</source>
        <translation>Bibliothèque introuvable : %1</translation>
    </message>
</context>
<context>
    <name>platform::QtPrompts</name>
    <message>
        <source>%1
is a folder. Please choose a file.</source>
        <translation>%1
est un dossier. Veuillez choisir un fichier.</translation>
    </message>
    <message>
        <source>%1
The folder does not exist. Please check the name.</source>
        <translation>%1
Le dossier n’existe pas. Veuillez vérifier le nom.</translation>
    </message>
    <message>
        <source>%1
File not found. Please check the name.</source>
        <translation>%1
Fichier introuvable. Veuillez vérifier le nom.</translation>
    </message>
    <message>
        <source>%1
This file is read-only. Please choose another name.</source>
        <translation>%1
Ce fichier est en lecture seule. Veuillez choisir un autre nom.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existe déjà.
Voulez-vous le remplacer ?</translation>
    </message>
</context>
<context>
    <name>platform::filters</name>
    <message>
        <source>dBASE IV (*.dbf)</source>
        <translation>dBASE IV (*.dbf)</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Fichiers texte (*.txt)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Text (*.txt)</source>
        <translation>Texte (*.txt)</translation>
    </message>
    <message>
        <source>Fortune files</source>
        <translation>Fichiers fortune</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>Fichiers JSON (*.json)</translation>
    </message>
    <message>
        <source>dBASE IV, Unicode (*.dbf)</source>
        <translation>dBASE IV, Unicode (*.dbf)</translation>
    </message>
    <message>
        <source>dBASE IV, Windows-1252 for older dBASE programs (*.dbf)</source>
        <translation>dBASE IV, Windows-1252 pour les anciens programmes dBASE (*.dbf)</translation>
    </message>
    <message>
        <source>CSV for spreadsheets (*.csv)</source>
        <translation>CSV pour tableurs (*.csv)</translation>
    </message>
</context>
<context>
    <name>platform::prompts</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
</context>
<context>
    <name>platform::strings</name>
    <message>
        <source>Export to Database</source>
        <translation>Exporter vers une base</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>Le fichier n’existe pas.</translation>
    </message>
    <message>
        <source>Output to File</source>
        <translation>Sortie vers un fichier</translation>
    </message>
    <message>
        <source>File already exists.  Overwrite it?</source>
        <translation>Le fichier existe déjà.  L’écraser ?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Spell setup</source>
        <translation>Configuration de l’orthographe</translation>
    </message>
    <message>
        <source>Updating a Joke</source>
        <translation>Modifier une blague</translation>
    </message>
    <message>
        <source>Import from Text File</source>
        <translation>Importer d’un fichier texte</translation>
    </message>
    <message>
        <source>Unexpectedly reached the end of the imported file.  Please use help to learn the layout of an imported text file.</source>
        <translation>Fin du fichier importé atteinte de façon inattendue.  La structure d’un fichier texte importé est décrite dans l’aide.</translation>
    </message>
    <message>
        <source>Something is wrong with the format of this imported file.  Please use help to learn the layout of an imported text file.</source>
        <translation>Le format de ce fichier importé présente un problème.  La structure d’un fichier texte importé est décrite dans l’aide.</translation>
    </message>
    <message>
        <source>Append from Database</source>
        <translation>Ajouter depuis une base</translation>
    </message>
    <message>
        <source>Unable to create the temporary file!</source>
        <translation>Impossible de créer le fichier temporaire !</translation>
    </message>
    <message>
        <source>Your database has unsaved changes.  OK loses changes.  Cancel allows you to save.</source>
        <translation>Votre base a des modifications non enregistrées.  OK les abandonne.  Annuler vous permet d’enregistrer.</translation>
    </message>
    <message>
        <source>We&apos;ve found old databases on your drive.  Would you like us to remove them for you?  Cancel leaves them alone.</source>
        <translation>Nous avons trouvé d’anciennes bases sur votre disque.  Voulez-vous que nous les supprimions ?  Annuler les laisse en place.</translation>
    </message>
    <message>
        <source>Please select a joke to edit.</source>
        <translation>Veuillez choisir une blague à modifier.</translation>
    </message>
    <message>
        <source>Please enter a type for this joke.</source>
        <translation>Veuillez indiquer un type pour cette blague.</translation>
    </message>
    <message>
        <source>Unable to select a joke to display.  There are no records in the database.</source>
        <translation>Impossible de choisir une blague à afficher.  La base ne contient aucun enregistrement.</translation>
    </message>
    <message>
        <source>Unable to open file.  Perhaps it is missing, marked read-only, or already open.</source>
        <translation>Impossible d’ouvrir le fichier.  Il est peut-être absent, en lecture seule ou déjà ouvert.</translation>
    </message>
    <message>
        <source>You must select a field in which to look for the string.</source>
        <translation>Vous devez choisir un champ dans lequel chercher le texte.</translation>
    </message>
    <message>
        <source>Databases cannot have an extension other than .dbf</source>
        <translation>Les bases ne peuvent pas avoir une autre extension que .dbf</translation>
    </message>
</context>
<context>
    <name>print::texts</name>
    <message>
        <source>%1 returned %2 (%3).</source>
        <translation>%1 a renvoyé %2 (%3).</translation>
    </message>
    <message>
        <source>Unknown general error</source>
        <translation>Erreur générale inconnue</translation>
    </message>
    <message>
        <source>Abort by application</source>
        <translation>Abandon par l’application</translation>
    </message>
    <message>
        <source>User abort by Print Manager</source>
        <translation>Abandon par l’utilisateur dans le gestionnaire d’impression</translation>
    </message>
    <message>
        <source>Out of disk</source>
        <translation>Disque plein</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>No printer is set up, so nothing can be printed.

Choose a printer or a PDF file in Print Setup now?</source>
        <translation>Aucune imprimante n’est configurée, rien ne peut donc être imprimé.

Choisir maintenant une imprimante ou un fichier PDF dans la configuration de l’impression ?</translation>
    </message>
    <message>
        <source>The printer cannot be used: %s

Choose another printer or a PDF file in Print Setup now?</source>
        <translation>L’imprimante ne peut pas être utilisée : %s

Choisir maintenant une autre imprimante ou un fichier PDF dans la configuration de l’impression ?</translation>
    </message>
    <message>
        <source>Another document is being printed. Wait until it is finished, or cancel it, before you print again.</source>
        <translation>Un autre document est en cours d’impression. Attendez qu’il soit terminé, ou annulez-le, avant d’imprimer à nouveau.</translation>
    </message>
    <message>
        <source>Print Joke</source>
        <translation>Imprimer la blague</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Impression</translation>
    </message>
    <message>
        <source>Now Printing ...</source>
        <translation>Impression en cours ...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>Configuration de l’impression</translation>
    </message>
    <message>
        <source>%s already exists.

Replace it with the pages printed now?</source>
        <translation>%s existe déjà.

Le remplacer par les pages imprimées maintenant ?</translation>
    </message>
    <message>
        <source>Printed by Jestwell on %1</source>
        <translation>Imprimé par Jestwell le %1</translation>
    </message>
    <message>
        <source>Printed by Jestwell on %1 - %2</source>
        <translation>Imprimé par Jestwell le %1 - %2</translation>
    </message>
    <message>
        <source>This prints %1 pages. Print them all?</source>
        <translation>Cela imprime %1 pages. Les imprimer toutes ?</translation>
    </message>
    <message>
        <source>Print Jokes - %1 pages</source>
        <translation>Imprimer les blagues - %1 pages</translation>
    </message>
    <message>
        <source>Now Printing page %1 of %2 ...</source>
        <translation>Impression de la page %1 sur %2 ...</translation>
    </message>
    <message>
        <source>Now Printing page %1 ...</source>
        <translation>Impression de la page %1 ...</translation>
    </message>
</context>
<context>
    <name>shell::AboutDialog</name>
    <message>
        <source>Written by the Jestwell developers</source>
        <translation>Écrit par les développeurs de Jestwell</translation>
    </message>
    <message>
        <source>Share a smile every day.</source>
        <translation>Partagez un sourire chaque jour.</translation>
    </message>
    <message>
        <source>About Jestwell</source>
        <translation>À propos de Jestwell</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>shell::DatabaseCopyProgress</name>
    <message>
        <source>Opening database ...</source>
        <translation>Ouverture de la base ...</translation>
    </message>
    <message>
        <source>Saving database ...</source>
        <translation>Enregistrement de la base ...</translation>
    </message>
</context>
<context>
    <name>shell::DuplicatesDialog</name>
    <message>
        <source>Find Duplicates</source>
        <translation>Trouver les doublons</translation>
    </message>
    <message>
        <source>Also texts &amp;nearly the same (90% alike: a typo, a few words)</source>
        <translation>Aussi les textes &amp;presque identiques (à 90 % : une faute de frappe, quelques mots)</translation>
    </message>
    <message>
        <source>Groups of duplicates</source>
        <translation>Groupes de doublons</translation>
    </message>
    <message>
        <source>&amp;Delete Checked</source>
        <translation>&amp;Supprimer les cochées</translation>
    </message>
    <message>
        <source>%1 jokes: %2</source>
        <translation>%1 blagues : %2</translation>
    </message>
    <message>
        <source> (%1% alike)</source>
        <translation> (identiques à %1 %)</translation>
    </message>
    <message>
        <source>No joke is told twice.</source>
        <translation>Aucune blague n’apparaît deux fois.</translation>
    </message>
    <message>
        <source>Joke #%1: %2</source>
        <translation>Blague n° %1 : %2</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>1 group of duplicates</source>
        <translation>1 groupe de doublons</translation>
    </message>
    <message>
        <source>%1 groups of duplicates</source>
        <translation>%1 groupes de doublons</translation>
    </message>
    <message>
        <source>1 joke checked to be deleted</source>
        <translation>1 blague cochée pour être supprimée</translation>
    </message>
    <message>
        <source>%1 jokes checked to be deleted</source>
        <translation>%1 blagues cochées pour être supprimées</translation>
    </message>
    <message>
        <source>The jokes could not all be deleted.

%1</source>
        <translation>Les blagues n’ont pas toutes pu être supprimées.

%1</translation>
    </message>
</context>
<context>
    <name>shell::HelpWindow</name>
    <message>
        <source>Help page</source>
        <translation>Page d’aide</translation>
    </message>
    <message>
        <source>The page of help shown; its links lead to others</source>
        <translation>La page d’aide affichée ; ses liens mènent aux autres</translation>
    </message>
    <message>
        <source>Jestwell Help</source>
        <translation>Aide de Jestwell</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Sommaire</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Précédent</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>shell::JokeListModel</name>
    <message>
        <source>favourite</source>
        <translation>favori</translation>
    </message>
</context>
<context>
    <name>shell::JokeNotifier</name>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Another</source>
        <translation>Une autre</translation>
    </message>
</context>
<context>
    <name>shell::MainWindow</name>
    <message>
        <source>Sort by number</source>
        <translation>Trier par numéro</translation>
    </message>
    <message>
        <source>Sort by type</source>
        <translation>Trier par type</translation>
    </message>
    <message>
        <source>Sort by title</source>
        <translation>Trier par titre</translation>
    </message>
    <message>
        <source>Lists the jokes in the order of their numbers</source>
        <translation>Liste les blagues dans l’ordre de leurs numéros</translation>
    </message>
    <message>
        <source>Lists the jokes by type, and of one type by title</source>
        <translation>Liste les blagues par type, puis par titre au sein d’un type</translation>
    </message>
    <message>
        <source>Lists the jokes in the order of their titles</source>
        <translation>Liste les blagues dans l’ordre de leurs titres</translation>
    </message>
    <message>
        <source>Open database</source>
        <translation>Base ouverte</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Modifications non enregistrées</translation>
    </message>
    <message>
        <source>Jokes listed of all jokes</source>
        <translation>Blagues listées sur l’ensemble</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Jokes List</source>
        <translation>Liste des blagues</translation>
    </message>
    <message>
        <source>Number, type and title of each joke listed</source>
        <translation>Numéro, type et titre de chaque blague listée</translation>
    </message>
    <message>
        <source>&amp;Num</source>
        <translation>&amp;Num</translation>
    </message>
    <message>
        <source>T&amp;ype</source>
        <translation>T&amp;ype</translation>
    </message>
    <message>
        <source>&amp;Title</source>
        <translation>&amp;Titre</translation>
    </message>
    <message>
        <source>Jestwell is still printing.  Cancel the printing or let it finish, then exit.</source>
        <translation>Jestwell imprime encore.  Annulez l’impression ou laissez-la se terminer, puis quittez.</translation>
    </message>
    <message>
        <source>Jestwell is still printing.  Cancel the printing or let it finish first.</source>
        <translation>Jestwell imprime encore.  Annulez l’impression ou laissez-la d’abord se terminer.</translation>
    </message>
    <message>
        <source>The list shows no jokes, so there is nothing to print.</source>
        <translation>La liste n’affiche aucune blague, il n’y a donc rien à imprimer.</translation>
    </message>
    <message>
        <source>Importing jokes ...</source>
        <translation>Importation des blagues ...</translation>
    </message>
    <message>
        <source>Appending jokes ...</source>
        <translation>Ajout des blagues ...</translation>
    </message>
    <message>
        <source>The database %1 is not there any more.  It was taken off the list of recent databases.</source>
        <translation>La base %1 n’existe plus.  Elle a été retirée de la liste des bases récentes.</translation>
    </message>
    <message>
        <source>%1[*] — Jestwell</source>
        <extracomment>The main window&apos;s title: the open database&apos;s file name, then the program&apos;s name.</extracomment>
        <translation>%1[*] — Jestwell</translation>
    </message>
    <message>
        <source>A joke is being edited.  Save it or cancel the editor, then ask for a joke again.</source>
        <translation>Une blague est en cours de modification.  Enregistrez-la ou annulez l’éditeur, puis redemandez une blague.</translation>
    </message>
    <message>
        <source>The jokes could not be written.

%1</source>
        <translation>Les blagues n’ont pas pu être écrites.

%1</translation>
    </message>
    <message>
        <source>The jokes told are forgotten only until Jestwell ends: your state folder cannot be written.</source>
        <translation>Les blagues racontées ne sont oubliées que jusqu’à la fin de Jestwell : votre dossier d’état n’est pas accessible en écriture.</translation>
    </message>
    <message>
        <source>Filter: words of the title or the text (Ctrl+K)</source>
        <translation>Filtre : mots du titre ou du texte (Ctrl+K)</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtre</translation>
    </message>
    <message>
        <source>Lists only the jokes whose title or text holds every word typed</source>
        <translation>Ne liste que les blagues dont le titre ou le texte contient chaque mot saisi</translation>
    </message>
    <message>
        <source>Reloaded</source>
        <translation>Rechargée</translation>
    </message>
    <message>
        <source>Joke #%1: </source>
        <translation>Blague n° %1 : </translation>
    </message>
    <message>
        <source>No backups of %1 have been kept yet. Each Save keeps the version it replaces.</source>
        <translation>Aucune sauvegarde de %1 n’a encore été gardée. Chaque enregistrement garde la version qu’il remplace.</translation>
    </message>
    <message>
        <source>Restore Backup</source>
        <translation>Restaurer une sauvegarde</translation>
    </message>
    <message>
        <source>Backups, the newest first</source>
        <translation>Sauvegardes, la plus récente d’abord</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Restaurer</translation>
    </message>
    <message>
        <source>%1 is open in another Jestwell too. You can both work on it: each Save keeps the jokes the other one saved.</source>
        <translation>%1 est aussi ouvert dans un autre Jestwell. Vous pouvez y travailler tous les deux : chaque enregistrement garde les blagues que l’autre a enregistrées.</translation>
    </message>
</context>
<context>
    <name>shell::OperationProgress</name>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
</context>
<context>
    <name>shell::SearchDialog</name>
    <message>
        <source>Joke Search</source>
        <translation>Recherche de blagues</translation>
    </message>
    <message>
        <source>Field %1</source>
        <translation>Champ %1</translation>
    </message>
    <message>
        <source>Where the text beside it is looked for</source>
        <translation>Où le texte d’à côté est cherché</translation>
    </message>
    <message>
        <source>Text %1</source>
        <translation>Texte %1</translation>
    </message>
    <message>
        <source>What the field must contain</source>
        <translation>Ce que le champ doit contenir</translation>
    </message>
    <message>
        <source>Type %1</source>
        <translation>Type %1</translation>
    </message>
    <message>
        <source>Only jokes of the types chosen are listed</source>
        <translation>Seules les blagues des types choisis sont listées</translation>
    </message>
    <message>
        <source>Include jokes whose</source>
        <translation>Inclure les blagues dont le champ</translation>
    </message>
    <message>
        <source>Also include jokes whose</source>
        <translation>Inclure aussi les blagues dont le champ</translation>
    </message>
    <message>
        <source>field contains</source>
        <translation>contient</translation>
    </message>
    <message>
        <source>Display jokes of type:</source>
        <translation>Afficher les blagues de type :</translation>
    </message>
    <message>
        <source>and</source>
        <translation>et</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Rechercher</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>&amp;Effacer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>A joke database cannot hold these characters, so no joke can contain them: %1</source>
        <translation>Une base de blagues ne peut pas contenir ces caractères, aucune blague ne peut donc les contenir : %1</translation>
    </message>
    <message>
        <source>Joke</source>
        <translation>Blague</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Only my &amp;favourites</source>
        <translation>Seulement mes &amp;favoris</translation>
    </message>
    <message>
        <source>Only the jokes marked with the star are listed</source>
        <translation>Seules les blagues marquées d’une étoile sont listées</translation>
    </message>
</context>
<context>
    <name>shell::menu</name>
    <message>
        <source>&amp;New Joke ...</source>
        <translation>&amp;Nouvelle blague ...</translation>
    </message>
    <message>
        <source>&amp;Edit Joke ...</source>
        <translation>&amp;Modifier la blague ...</translation>
    </message>
    <message>
        <source>New &amp;Database ...</source>
        <translation>Nouvelle &amp;base ...</translation>
    </message>
    <message>
        <source>&amp;Open Database ...</source>
        <translation>&amp;Ouvrir une base ...</translation>
    </message>
    <message>
        <source>&amp;Append Database ...</source>
        <translation>&amp;Ajouter une base ...</translation>
    </message>
    <message>
        <source>&amp;Import Text File ...</source>
        <translation>&amp;Importer un fichier texte ...</translation>
    </message>
    <message>
        <source>&amp;Save Database</source>
        <translation>&amp;Enregistrer la base</translation>
    </message>
    <message>
        <source>Sa&amp;ve Database As ...</source>
        <translation>Enre&amp;gistrer la base sous ...</translation>
    </message>
    <message>
        <source>P&amp;rint Setup ...</source>
        <translation>&amp;Configuration de l’impression ...</translation>
    </message>
    <message>
        <source>&amp;Print Jokes</source>
        <translation>Im&amp;primer les blagues</translation>
    </message>
    <message>
        <source>&amp;Full Database</source>
        <translation>Base &amp;complète</translation>
    </message>
    <message>
        <source>Sear&amp;ch ...</source>
        <translation>Reche&amp;rcher ...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Tell me a joke</source>
        <translation>&amp;Raconte-moi une blague</translation>
    </message>
    <message>
        <source>On &amp;Startup ...</source>
        <translation>Au &amp;démarrage ...</translation>
    </message>
    <message>
        <source>&amp;Output ...</source>
        <translation>&amp;Sortie ...</translation>
    </message>
    <message>
        <source>Type &amp;Names ...</source>
        <translation>&amp;Noms des types ...</translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation>&amp;Index</translation>
    </message>
    <message>
        <source>&amp;About Jestwell ...</source>
        <translation>À &amp;propos de Jestwell ...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Display</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Expor&amp;t...</source>
        <translation>Expor&amp;ter...</translation>
    </message>
    <message>
        <source><byte value="x8"/>&amp;Help</source>
        <translation><byte value="x8"/>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Annuler : %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Rétablir : %1</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;Forget Told Jokes</source>
        <translation>&amp;Oublier les blagues racontées</translation>
    </message>
    <message>
        <source>Collection &amp;Statistics ...</source>
        <translation>&amp;Statistiques de la collection ...</translation>
    </message>
    <message>
        <source>Find D&amp;uplicates ...</source>
        <translation>Trouver les &amp;doublons ...</translation>
    </message>
    <message>
        <source>Restore &amp;Backup ...</source>
        <translation>Restaurer une &amp;sauvegarde ...</translation>
    </message>
    <message>
        <source>Convert to Unico&amp;de ...</source>
        <translation>Convertir en Unico&amp;de ...</translation>
    </message>
</context>
</TS>
