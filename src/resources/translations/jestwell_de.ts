<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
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
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>A search text cannot contain all three of the characters &apos; &quot; and ] together.  Please leave one of them out.</source>
        <translation>Ein Suchtext kann nicht alle drei Zeichen &apos; &quot; und ] zugleich enthalten.  Bitte lassen Sie eines davon weg.</translation>
    </message>
    <message>
        <source>No Database Loaded</source>
        <translation>Keine Datenbank geladen</translation>
    </message>
    <message>
        <source>Use the File Menu to Open or Create One</source>
        <translation>Öffnen oder erstellen Sie eine über das Menü Datei</translation>
    </message>
    <message>
        <source>Importing Text Files</source>
        <translation>Textdateien importieren</translation>
    </message>
    <message>
        <source>Importing a text file requires the following steps:</source>
        <translation>Zum Importieren einer Textdatei sind folgende Schritte nötig:</translation>
    </message>
    <message>
        <source>1. Supply a new database name.  This database will be created and will contain the imported records.</source>
        <translation>1. Geben Sie den Namen einer neuen Datenbank an.  Diese Datenbank wird erstellt und enthält die importierten Datensätze.</translation>
    </message>
    <message>
        <source>2. Supply the text file name to import.</source>
        <translation>2. Geben Sie den Namen der zu importierenden Textdatei an.</translation>
    </message>
    <message>
        <source>The text file must follow a specific format, described in the help and on the Jestwell web page.</source>
        <translation>Die Textdatei muss einem bestimmten Format folgen, das in der Hilfe und auf der Webseite von Jestwell beschrieben ist.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Create Joke Database</source>
        <translation>Witzdatenbank erstellen</translation>
    </message>
    <message>
        <source>Open Joke Database</source>
        <translation>Witzdatenbank öffnen</translation>
    </message>
    <message>
        <source>Save Joke Database As</source>
        <translation>Witzdatenbank speichern unter</translation>
    </message>
    <message>
        <source>The file could not be read.</source>
        <translation>Die Datei konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>%1 of %2 recs</source>
        <translation>%1 von %2 Sätzen</translation>
    </message>
    <message>
        <source>%1 is not a joke database (it has no NUMB, TYPE, TITL, TEXT and MEMO fields)</source>
        <translation>%1 ist keine Witzdatenbank (sie hat keine Felder NUMB, TYPE, TITL, TEXT und MEMO)</translation>
    </message>
    <message>
        <source>Nothing was appended from %1. It is not a dBASE table.</source>
        <translation>Aus %1 wurde nichts angefügt. Es ist keine dBASE-Tabelle.</translation>
    </message>
    <message>
        <source>Nothing was appended from %1.

%2</source>
        <translation>Aus %1 wurde nichts angefügt.

%2</translation>
    </message>
    <message>
        <source>The joke database refused joke %1.</source>
        <translation>Die Witzdatenbank hat Witz %1 abgelehnt.</translation>
    </message>
    <message>
        <source>Only a text file can be imported: %1.</source>
        <translation>Nur eine Textdatei kann importiert werden: %1.</translation>
    </message>
    <message>
        <source>The file could not be read: %1.</source>
        <translation>Die Datei konnte nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>Line %1 takes the imported file past what one joke may hold (%2 bytes a line, %3 bytes a text or notes). It may not be a text file; nothing from that line on was imported.</source>
        <translation>Zeile %1 bringt die importierte Datei über das hinaus, was ein Witz fassen kann (%2 Bytes je Zeile, %3 Bytes je Text oder Notiz). Vielleicht ist es keine Textdatei; ab dieser Zeile wurde nichts importiert.</translation>
    </message>
    <message>
        <source>Line %1 holds an end-of-file mark (Ctrl+Z) with more of the file after it. Remove the mark and import the file again; nothing from that line on was imported.</source>
        <translation>Zeile %1 enthält eine Dateiende-Marke (Strg+Z), auf die noch mehr von der Datei folgt. Entfernen Sie die Marke und importieren Sie die Datei erneut; ab dieser Zeile wurde nichts importiert.</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>A line holding only % would split a fortune in two; it was written with a blank after it in %1.</source>
        <translation>Eine Zeile, die nur % enthält, würde einen Spruch in zwei teilen; sie wurde in %1 mit einem Leerzeichen dahinter geschrieben.</translation>
    </message>
    <message>
        <source>Importing the file will read %1 otherwise: a line of the text reads &quot;Memo&quot;, a line of the memo reads &quot;Type&quot;, or the title holds a line break.</source>
        <translation>Beim Importieren der Datei wird %1 anders gelesen: eine Zeile des Texts lautet „Memo“, eine Zeile der Notiz lautet „Type“, oder der Titel enthält einen Zeilenumbruch.</translation>
    </message>
    <message>
        <source>A fortune needs a text, so these were left out: %1.</source>
        <translation>Ein Spruch braucht einen Text, daher wurden diese ausgelassen: %1.</translation>
    </message>
    <message>
        <source>The file could not be created.</source>
        <translation>Die Datei konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>The file could not be written.</source>
        <translation>Die Datei konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The file is one of the database&apos;s own files; writing it would destroy the database.</source>
        <translation>Die Datei ist eine der eigenen Dateien der Datenbank; sie zu schreiben würde die Datenbank zerstören.</translation>
    </message>
    <message>
        <source>The name is that of a folder.</source>
        <translation>Der Name ist der eines Ordners.</translation>
    </message>
    <message>
        <source>The name is neither a file nor a pipe nor a device that text can be written to.</source>
        <translation>Der Name ist weder eine Datei noch eine Pipe noch ein Gerät, in das Text geschrieben werden kann.</translation>
    </message>
    <message>
        <source>The name is that of a pipe that no program reads.</source>
        <translation>Der Name ist der einer Pipe, die kein Programm liest.</translation>
    </message>
    <message>
        <source>text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>memo</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>The %1 of joke %2 is %3 (%4 bytes); a joke&apos;s text or memo holds at most %5.</source>
        <translation>%1 von Witz %2: %3 (%4 Bytes); Text oder Notiz eines Witzes fasst höchstens %5.</translation>
    </message>
    <message>
        <source>The one joke told; starting over</source>
        <translation>Der einzige Witz ist erzählt; es beginnt von vorn</translation>
    </message>
    <message>
        <source>All %1 jokes told; starting over</source>
        <translation>Alle %1 Witze erzählt; es beginnt von vorn</translation>
    </message>
    <message>
        <source>%1 of %2 told</source>
        <translation>%1 von %2 erzählt</translation>
    </message>
    <message>
        <source>Line %1 of the imported file: %2. Nothing from that line on was imported.</source>
        <translation>Zeile %1 der importierten Datei: %2. Ab dieser Zeile wurde nichts importiert.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Add the type name %1?

It is not among the type names. Jokes of the file with this type: %2. No stores them as %3.</source>
        <translation>Den Artnamen %1 hinzufügen?

Er ist nicht unter den Artnamen. Witze der Datei mit dieser Art: %2. Nein legt sie als %3 ab.</translation>
    </message>
    <message>
        <source>Add the type names %1?

They are not among the type names. Jokes of the file with these types: %2. No stores them as %3.</source>
        <translation>Die Artnamen %1 hinzufügen?

Sie sind nicht unter den Artnamen. Witze der Datei mit diesen Arten: %2. Nein legt sie als %3 ab.</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>The type names could not be added: %1.</source>
        <translation>Die Artnamen konnten nicht hinzugefügt werden: %1.</translation>
    </message>
    <message>
        <source>Fortune files (jokes between lines holding only %), CSV files (with the columns Type, Title and Text) and JSON files (as Export writes them) are imported too: choose their filter in the file dialog.</source>
        <translation>Fortune-Dateien (Witze zwischen Zeilen, die nur % enthalten), CSV-Dateien (mit den Spalten Type, Title und Text) und JSON-Dateien (wie Exportieren sie schreibt) werden ebenfalls importiert: wählen Sie ihren Filter im Dateidialog.</translation>
    </message>
    <message>
        <source>Append Database</source>
        <translation>Datenbank anfügen</translation>
    </message>
    <message>
        <source>&amp;Recover</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>&amp;Later</source>
        <translation>&amp;Später</translation>
    </message>
    <message>
        <source>A fortune file keeps only the texts: the titles, memos or types of %1 are not in it.</source>
        <translation>Eine Fortune-Datei behält nur die Texte: Titel, Notizen oder Arten von %1 sind nicht darin.</translation>
    </message>
    <message>
        <source>The favourites of the file could not be kept: your state folder cannot be written.</source>
        <translation>Die Favoriten der Datei konnten nicht übernommen werden: in Ihren Zustandsordner kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Keep both keeps the other program&apos;s joke under its number and yours under the next free number.</source>
        <translation>Beide behalten legt den Witz des anderen Programms unter seiner Nummer ab und Ihren unter der nächsten freien Nummer.</translation>
    </message>
    <message>
        <source>Keep &amp;Mine</source>
        <translation>&amp;Meinen behalten</translation>
    </message>
    <message>
        <source>Keep &amp;Theirs</source>
        <translation>&amp;Fremden behalten</translation>
    </message>
    <message>
        <source>Keep &amp;Both</source>
        <translation>&amp;Beide behalten</translation>
    </message>
    <message>
        <source>Another program saved jokes under numbers that jokes of yours had. Yours moved:</source>
        <translation>Ein anderes Programm hat Witze unter Nummern gespeichert, die Witze von Ihnen hatten. Ihre sind umgezogen:</translation>
    </message>
    <message>
        <source>code page byte %1 unknown: the text is read as Windows-1252</source>
        <translation>Codepage-Byte %1 unbekannt: der Text wird als Windows-1252 gelesen</translation>
    </message>
    <message>
        <source>No backup of %1 was kept (%2). It was saved all the same.</source>
        <translation>Von %1 wurde keine Sicherung behalten (%2). Gespeichert wurde trotzdem.</translation>
    </message>
    <message>
        <source>%1 has no backup number %2.</source>
        <translation>%1 hat keine Sicherung Nummer %2.</translation>
    </message>
    <message>
        <source>%1 has no older backup to restore.</source>
        <translation>%1 hat keine ältere Sicherung zum Wiederherstellen.</translation>
    </message>
    <message>
        <source>%1 cannot be written.</source>
        <translation>%1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Save the changes to %1 before closing?</source>
        <translation>Die Änderungen an %1 vor dem Schließen speichern?</translation>
    </message>
    <message>
        <source>%1 is in use by another program. Try again when it is done.</source>
        <translation>%1 wird von einem anderen Programm verwendet. Versuchen Sie es erneut, wenn es fertig ist.</translation>
    </message>
    <message>
        <source>A save of %1 that was stopped half-way cannot be finished (%2). Check that its folder can be written.</source>
        <translation>Ein halb abgebrochenes Speichern von %1 kann nicht abgeschlossen werden (%2). Prüfen Sie, ob in seinen Ordner geschrieben werden kann.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: the record of a change stopped half-way, %2, belongs to %3 and is not acted on. If %3 is not changing it, &quot;jestwell-cli check --repair %1&quot; sets the record aside.</source>
        <translation>%1 kann nicht geöffnet werden: der Vermerk einer halb abgebrochenen Änderung, %2, gehört %3 und wird nicht ausgeführt. Wenn %3 sie nicht gerade ändert, legt „jestwell-cli check --repair %1“ den Vermerk beiseite.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: the record of a change stopped half-way, %2, is damaged or names other files. &quot;jestwell-cli check --repair %1&quot; sets the record aside.</source>
        <translation>%1 kann nicht geöffnet werden: der Vermerk einer halb abgebrochenen Änderung, %2, ist beschädigt oder nennt andere Dateien. „jestwell-cli check --repair %1“ legt den Vermerk beiseite.</translation>
    </message>
    <message>
        <source>%1 cannot be written: its folder cannot take new files (%2).</source>
        <translation>%1 kann nicht geschrieben werden: sein Ordner kann keine neuen Dateien aufnehmen (%2).</translation>
    </message>
    <message>
        <source>%1 cannot be locked against other programs, so it is left alone: %2.</source>
        <translation>%1 kann nicht gegen andere Programme gesperrt werden und bleibt daher unberührt: %2.</translation>
    </message>
    <message>
        <source>%1 cannot be replaced%2. Its old files could not all be put back either: they are put back the next time the database is opened.</source>
        <translation>%1 kann nicht ersetzt werden%2. Auch seine alten Dateien konnten nicht alle zurückgelegt werden: sie werden beim nächsten Öffnen der Datenbank zurückgelegt.</translation>
    </message>
    <message>
        <source>%1 cannot be replaced%2. The change stopped half-way and is completed the next time the database is opened.</source>
        <translation>%1 kann nicht ersetzt werden%2. Die Änderung blieb auf halbem Weg stehen und wird beim nächsten Öffnen der Datenbank abgeschlossen.</translation>
    </message>
    <message>
        <source>%1 cannot be replaced%2. It is unchanged.</source>
        <translation>%1 kann nicht ersetzt werden%2. Es ist unverändert.</translation>
    </message>
    <message>
        <source>Joke %1 was changed here and deleted by another program.</source>
        <translation>Witz %1 wurde hier geändert und von einem anderen Programm gelöscht.</translation>
    </message>
    <message>
        <source>Joke %1 was deleted here and changed by another program.</source>
        <translation>Witz %1 wurde hier gelöscht und von einem anderen Programm geändert.</translation>
    </message>
    <message>
        <source>Joke %1 was changed here and by another program.</source>
        <translation>Witz %1 wurde hier und von einem anderen Programm geändert.</translation>
    </message>
    <message>
        <source>Joke %1 is now joke %2.</source>
        <translation>Witz %1 ist jetzt Witz %2.</translation>
    </message>
    <message>
        <source>%1 was changed by another program since it was opened, and it cannot be read as a joke database now%2. Replace it with this copy?</source>
        <translation>%1 wurde seit dem Öffnen von einem anderen Programm geändert und kann jetzt nicht als Witzdatenbank gelesen werden%2. Durch diese Kopie ersetzen?</translation>
    </message>
    <message>
        <source>Add Joke %1</source>
        <translation>Witz %1 hinzufügen</translation>
    </message>
    <message>
        <source>Edit Joke %1</source>
        <translation>Witz %1 bearbeiten</translation>
    </message>
    <message>
        <source>Delete Joke %1</source>
        <translation>Witz %1 löschen</translation>
    </message>
    <message>
        <source>Delete Jokes %1</source>
        <translation>Witze %1 löschen</translation>
    </message>
    <message>
        <source>Jestwell was closed without saving the changes to %1 (last change %2). Recover them?</source>
        <translation>Jestwell wurde geschlossen, ohne die Änderungen an %1 zu speichern (letzte Änderung %2). Wiederherstellen?</translation>
    </message>
    <message>
        <source>The database could not be converted to Unicode. %1</source>
        <translation>Die Datenbank konnte nicht nach Unicode umgewandelt werden. %1</translation>
    </message>
    <message>
        <source>Convert to Unicode</source>
        <translation>Nach Unicode umwandeln</translation>
    </message>
    <message>
        <source>This database holds Unicode text already.</source>
        <translation>Diese Datenbank enthält bereits Unicode-Text.</translation>
    </message>
    <message>
        <source>This database holds %1 text. Converted to Unicode it holds every character of every language, but dBASE programs that predate Unicode no longer read its letters beyond ASCII. The files change when you save.

Convert the database to Unicode?</source>
        <translation>Diese Datenbank enthält %1-Text. Nach Unicode umgewandelt fasst sie jedes Zeichen jeder Sprache, aber dBASE-Programme aus der Zeit vor Unicode lesen ihre Buchstaben jenseits von ASCII nicht mehr. Die Dateien ändern sich beim Speichern.

Die Datenbank nach Unicode umwandeln?</translation>
    </message>
    <message>
        <source>joke %1</source>
        <translation>Witz %1</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 und %2 weitere</translation>
    </message>
    <message>
        <source>jokes %1</source>
        <translation>Witze %1</translation>
    </message>
    <message>
        <source>One character of the appended database has no place in this one and was stored as &apos;?&apos; (in record %1).</source>
        <translation>Ein Zeichen der angefügten Datenbank hat in dieser keinen Platz und wurde als „?“ abgelegt (in Datensatz %1).</translation>
    </message>
    <message>
        <source>%1 characters of the appended database have no place in this one and were stored as &apos;?&apos; (the first in record %2).</source>
        <translation>%1 Zeichen der angefügten Datenbank haben in dieser keinen Platz und wurden als „?“ abgelegt (das erste in Datensatz %2).</translation>
    </message>
    <message>
        <source>The type of record %1 of the appended database (%2) does not fit this database&apos;s TYPE field and was stored as the nearest number it holds.</source>
        <translation>Die Art von Datensatz %1 der angefügten Datenbank (%2) passt nicht in das Feld TYPE dieser Datenbank und wurde als nächstliegende Zahl abgelegt, die es fasst.</translation>
    </message>
    <message>
        <source>The types of records %1 of the appended database (the first %2) do not fit this database&apos;s TYPE field and were stored as the nearest numbers it holds.</source>
        <translation>Die Arten der Datensätze %1 der angefügten Datenbank (die erste %2) passen nicht in das Feld TYPE dieser Datenbank und wurden als nächstliegende Zahlen abgelegt, die es fasst.</translation>
    </message>
    <message>
        <source>on line %1</source>
        <translation>in Zeile %1</translation>
    </message>
    <message>
        <source>on lines %1</source>
        <translation>in den Zeilen %1</translation>
    </message>
    <message>
        <source>on %1 lines, the first of them %2</source>
        <translation>in %1 Zeilen, die ersten davon %2</translation>
    </message>
    <message>
        <source>One character of the file has no place in a joke database and was stored as &apos;?&apos; (%1).</source>
        <translation>Ein Zeichen der Datei hat in einer Witzdatenbank keinen Platz und wurde als „?“ abgelegt (%1).</translation>
    </message>
    <message>
        <source>%1 characters of the file have no place in a joke database and were stored as &apos;?&apos; (%2).</source>
        <translation>%1 Zeichen der Datei haben in einer Witzdatenbank keinen Platz und wurden als „?“ abgelegt (%2).</translation>
    </message>
    <message>
        <source>A title longer than the %1 characters of a joke title was cut to that length (%2).</source>
        <translation>Ein Titel, länger als die %1 Zeichen eines Witztitels, wurde auf diese Länge gekürzt (%2).</translation>
    </message>
    <message>
        <source>%1 titles longer than the %2 characters of a joke title were cut to that length (%3).</source>
        <translation>%1 Titel, länger als die %2 Zeichen eines Witztitels, wurden auf diese Länge gekürzt (%3).</translation>
    </message>
    <message>
        <source>The new database cannot hold these characters of the file: %1 (%2).

Yes makes it a Unicode database, which holds every character, and imports the file into it (recommended); No stores them with a question mark in their place; Cancel removes the new database.</source>
        <translation>Die neue Datenbank kann diese Zeichen der Datei nicht aufnehmen: %1 (%2).

Ja macht sie zu einer Unicode-Datenbank, die jedes Zeichen fasst, und importiert die Datei in sie (empfohlen); Nein legt sie mit einem Fragezeichen an ihrer Stelle ab; Abbrechen entfernt die neue Datenbank.</translation>
    </message>
    <message>
        <source>This database cannot hold these characters of %1: %2.

Yes converts this database to Unicode, which holds every character, before the append (recommended); No stores them with a question mark in their place; Cancel appends nothing.</source>
        <translation>Diese Datenbank kann diese Zeichen von %1 nicht aufnehmen: %2.

Ja wandelt diese Datenbank vor dem Anfügen nach Unicode um, das jedes Zeichen fasst (empfohlen); Nein legt sie mit einem Fragezeichen an ihrer Stelle ab; Abbrechen fügt nichts an.</translation>
    </message>
</context>
<context>
    <name>data::types</name>
    <message>
        <source>Other</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>Knock Knock</source>
        <translation>Klopf-Klopf</translation>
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
        <translation>Wortspiel</translation>
    </message>
    <message>
        <source>Ques &amp; Ans</source>
        <translation>Frage &amp; Antwort</translation>
    </message>
    <message>
        <source>Quote</source>
        <translation>Zitat</translation>
    </message>
    <message>
        <source>Story</source>
        <translation>Geschichte</translation>
    </message>
</context>
<context>
    <name>joke_windows::DisplayWindow</name>
    <message>
        <source>Joke</source>
        <translation>Witz</translation>
    </message>
    <message>
        <source>The joke shown; its number and title are above it</source>
        <translation>Der angezeigte Witz; Nummer und Titel stehen darüber</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&amp;Previous Joke</source>
        <translation>&amp;Vorheriger Witz</translation>
    </message>
    <message>
        <source>&amp;Random Joke</source>
        <translation>&amp;Zufälliger Witz</translation>
    </message>
    <message>
        <source>&amp;Next Joke</source>
        <translation>&amp;Nächster Witz</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Output to File...</source>
        <translation>In Datei &amp;ausgeben...</translation>
    </message>
    <message>
        <source>P&amp;rint Setup ...</source>
        <translation>Drucker&amp;einrichtung ...</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Joke #%1: </source>
        <translation>Witz Nr. %1: </translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Select A&amp;ll</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>&amp;Edit Joke ...</source>
        <translation>Witz &amp;bearbeiten ...</translation>
    </message>
    <message>
        <source>Favourite</source>
        <translation>Favorit</translation>
    </message>
    <message>
        <source>A favourite joke (Ctrl+D)</source>
        <translation>Ein Lieblingswitz (Strg+D)</translation>
    </message>
    <message>
        <source>&amp;Favourite</source>
        <translation>&amp;Favorit</translation>
    </message>
    <message>
        <source>This joke is one of your favourites</source>
        <translation>Dieser Witz ist einer Ihrer Favoriten</translation>
    </message>
    <message>
        <source>Marks this joke as a favourite</source>
        <translation>Markiert diesen Witz als Favoriten</translation>
    </message>
</context>
<context>
    <name>joke_windows::JokeEditor</name>
    <message>
        <source>Num:</source>
        <translation>Nr.:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Art:</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>Memo:</source>
        <translation>Notiz:</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>The kind of joke; type a name or choose one</source>
        <translation>Die Art des Witzes; geben Sie einen Namen ein oder wählen Sie einen</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>The joke&apos;s title, as the list shows it</source>
        <translation>Der Titel des Witzes, wie ihn die Liste zeigt</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>The joke itself</source>
        <translation>Der Witz selbst</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Notes of your own, such as where the joke comes from</source>
        <translation>Eigene Notizen, etwa woher der Witz stammt</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Export to Database...</source>
        <translation>In Datenbank &amp;exportieren...</translation>
    </message>
    <message>
        <source>&amp;Output to File...</source>
        <translation>In Datei &amp;ausgeben...</translation>
    </message>
    <message>
        <source>P&amp;rint Setup ...</source>
        <translation>Drucker&amp;einrichtung ...</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Utility</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>Setu&amp;p Spelling Checker</source>
        <translation>Rechtschreibprüfung ein&amp;richten</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>E&amp;infügen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>Check &amp;Spelling</source>
        <translation>Recht&amp;schreibung prüfen</translation>
    </message>
    <message>
        <source>Favourite</source>
        <translation>Favorit</translation>
    </message>
    <message>
        <source>A favourite joke (Ctrl+D), kept when the joke is saved</source>
        <translation>Ein Lieblingswitz (Strg+D), übernommen, wenn der Witz gespeichert wird</translation>
    </message>
    <message>
        <source>&amp;Favourite</source>
        <translation>&amp;Favorit</translation>
    </message>
</context>
<context>
    <name>joke_windows::StatisticsWindow</name>
    <message>
        <source>Collection Statistics</source>
        <translation>Sammlungsstatistik</translation>
    </message>
    <message>
        <source>Jokes</source>
        <translation>Witze</translation>
    </message>
    <message>
        <source>With a memo</source>
        <translation>Mit Notiz</translation>
    </message>
    <message>
        <source>Favourites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>Told</source>
        <translation>Erzählt</translation>
    </message>
    <message>
        <source>Not yet told</source>
        <translation>Noch nicht erzählt</translation>
    </message>
</context>
<context>
    <name>joke_windows::texts</name>
    <message>
        <source>The joke could not be written to the database. It is still in the editor.</source>
        <translation>Der Witz konnte nicht in die Datenbank geschrieben werden. Er ist noch im Editor.</translation>
    </message>
    <message>
        <source>The joke could not be deleted from the database.</source>
        <translation>Der Witz konnte nicht aus der Datenbank gelöscht werden.</translation>
    </message>
    <message>
        <source>Add a new Joke</source>
        <translation>Einen neuen Witz hinzufügen</translation>
    </message>
    <message>
        <source>Tell Me a Joke</source>
        <translation>Erzähl mir einen Witz</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>The joke in the editor is not saved.  Lose it?</source>
        <translation>Der Witz im Editor ist nicht gespeichert.  Verwerfen?</translation>
    </message>
    <message>
        <source>Misspelled Word?</source>
        <translation>Falsch geschriebenes Wort?</translation>
    </message>
    <message>
        <source>Spelling Check Complete</source>
        <translation>Rechtschreibprüfung abgeschlossen</translation>
    </message>
    <message>
        <source>Check Spelling</source>
        <translation>Rechtschreibung prüfen</translation>
    </message>
    <message>
        <source>No database is open, so the joke cannot be saved. It is still in the editor.</source>
        <translation>Es ist keine Datenbank geöffnet, daher kann der Witz nicht gespeichert werden. Er ist noch im Editor.</translation>
    </message>
    <message>
        <source>This is the working copy of the open database. Save the joke instead.</source>
        <translation>Dies ist die Arbeitskopie der geöffneten Datenbank. Speichern Sie stattdessen den Witz.</translation>
    </message>
    <message>
        <source>This is the open database: the next Save would replace the exported joke. Save the joke instead.</source>
        <translation>Dies ist die geöffnete Datenbank: das nächste Speichern würde den exportierten Witz ersetzen. Speichern Sie stattdessen den Witz.</translation>
    </message>
    <message>
        <source> or </source>
        <translation> oder </translation>
    </message>
    <message>
        <source>The spelling checker failed to load. It belongs in the program&apos;s folder or its library folder, as %1.

%2</source>
        <translation>Die Rechtschreibprüfung konnte nicht geladen werden. Sie gehört in den Ordner des Programms oder seinen Bibliotheksordner, als %1.

%2</translation>
    </message>
    <message>
        <source>The spelling checker %1 has no check function (SpellCheck), so nothing was checked.</source>
        <translation>Die Rechtschreibprüfung %1 hat keine Prüffunktion (SpellCheck), daher wurde nichts geprüft.</translation>
    </message>
    <message>
        <source>Unable to write the file &quot;%1&quot;: %2.</source>
        <translation>Die Datei „%1“ kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>Joke #%1 is not in the database any more, so nothing was changed. Perhaps it was deleted or another database was opened.</source>
        <translation>Witz Nr. %1 ist nicht mehr in der Datenbank, daher wurde nichts geändert. Vielleicht wurde er gelöscht oder eine andere Datenbank geöffnet.</translation>
    </message>
    <message>
        <source>The joke could not be written to %1.</source>
        <translation>Der Witz konnte nicht in %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>Joke #%1 is not in the database any more. Perhaps it was deleted; the list shows the jokes there are now.</source>
        <translation>Witz Nr. %1 ist nicht mehr in der Datenbank. Vielleicht wurde er gelöscht; die Liste zeigt die jetzt vorhandenen Witze.</translation>
    </message>
    <message>
        <source>There is no joke with this number in the database any more. Perhaps it was deleted or renumbered; the list shows the jokes there are now.</source>
        <translation>Es gibt keinen Witz mit dieser Nummer mehr in der Datenbank. Vielleicht wurde er gelöscht oder umnummeriert; die Liste zeigt die jetzt vorhandenen Witze.</translation>
    </message>
    <message>
        <source>There is no joke type named &apos;%1&apos;. Choose one from the list or add it in Options &gt; Type Names.</source>
        <translation>Es gibt keine Witzart namens „%1“. Wählen Sie eine aus der Liste oder fügen Sie sie unter Optionen &gt; Artnamen hinzu.</translation>
    </message>
    <message>
        <source>No joke of this database is as the options ask: none is a favourite, or none is short enough. See the Startup Options.</source>
        <translation>Kein Witz dieser Datenbank entspricht den Optionen: keiner ist ein Favorit, oder keiner ist kurz genug. Siehe die Startoptionen.</translation>
    </message>
    <message>
        <source>Your favourites and the jokes told could not be saved in your state folder; they hold until Jestwell ends.</source>
        <translation>Ihre Favoriten und die erzählten Witze konnten nicht in Ihrem Zustandsordner gespeichert werden; sie gelten bis zum Ende von Jestwell.</translation>
    </message>
    <message>
        <source>The joke database cannot hold these characters: %1.

Yes converts the database to Unicode, which holds every character (recommended); No saves the joke with a question mark in their place; Cancel goes back to the editor.</source>
        <translation>Die Witzdatenbank kann diese Zeichen nicht aufnehmen: %1.

Ja wandelt die Datenbank nach Unicode um, das jedes Zeichen fasst (empfohlen); Nein speichert den Witz mit einem Fragezeichen an ihrer Stelle; Abbrechen kehrt zum Editor zurück.</translation>
    </message>
</context>
<context>
    <name>options::OutputOptionsDialog</name>
    <message>
        <source>Output Options</source>
        <translation>Ausgabeoptionen</translation>
    </message>
    <message>
        <source>Fold on </source>
        <translation>Umbrechen nach </translation>
    </message>
    <message>
        <source>characters</source>
        <translation>Zeichen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Fold width up or down</source>
        <translation>Umbruchbreite erhöhen oder verringern</translation>
    </message>
    <message>
        <source>Steps the fold width by one</source>
        <translation>Ändert die Umbruchbreite um eins</translation>
    </message>
    <message>
        <source>Fold width</source>
        <translation>Umbruchbreite</translation>
    </message>
    <message>
        <source>Printed and saved jokes fold their lines at this many characters</source>
        <translation>Gedruckte und gespeicherte Witze brechen ihre Zeilen nach so vielen Zeichen um</translation>
    </message>
    <message>
        <source>Your &amp;web address:</source>
        <translation>Ihre &amp;Webadresse:</translation>
    </message>
    <message>
        <source>Your &amp;telephone:</source>
        <translation>Ihre &amp;Telefonnummer:</translation>
    </message>
    <message>
        <source>Your web address</source>
        <translation>Ihre Webadresse</translation>
    </message>
    <message>
        <source>Printed in the credit line of some pages; leave it empty for none</source>
        <translation>Wird in der Fußzeile mancher Seiten gedruckt; leer lassen für keine</translation>
    </message>
    <message>
        <source>Your telephone</source>
        <translation>Ihre Telefonnummer</translation>
    </message>
    <message>
        <source>Printed in the credit line of the other pages; leave it empty for none</source>
        <translation>Wird in der Fußzeile der übrigen Seiten gedruckt; leer lassen für keine</translation>
    </message>
    <message>
        <source>&amp;Backups kept of each database:</source>
        <translation>&amp;Sicherungen je Datenbank:</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Backups kept of each database</source>
        <translation>Sicherungen je Datenbank</translation>
    </message>
    <message>
        <source>Each Save keeps the version it replaces; the oldest beyond this number go</source>
        <translation>Jedes Speichern behält die ersetzte Fassung; die ältesten über diese Zahl hinaus entfallen</translation>
    </message>
</context>
<context>
    <name>options::StartupOptionsDialog</name>
    <message>
        <source>Startup Options</source>
        <translation>Startoptionen</translation>
    </message>
    <message>
        <source>Default Database:</source>
        <translation>Standarddatenbank:</translation>
    </message>
    <message>
        <source>Browse ...</source>
        <translation>Durchsuchen ...</translation>
    </message>
    <message>
        <source>Tell me one joke upon startup</source>
        <translation>Beim Start einen Witz erzählen</translation>
    </message>
    <message>
        <source>Tell me a new joke every</source>
        <translation>Einen neuen Witz erzählen alle</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Minutes up or down</source>
        <translation>Minuten erhöhen oder verringern</translation>
    </message>
    <message>
        <source>Steps the minutes by one</source>
        <translation>Ändert die Minuten um eins</translation>
    </message>
    <message>
        <source>Default Database</source>
        <translation>Standarddatenbank</translation>
    </message>
    <message>
        <source>The database opened when Jestwell starts</source>
        <translation>Die Datenbank, die beim Start von Jestwell geöffnet wird</translation>
    </message>
    <message>
        <source>Chooses the default database from the files</source>
        <translation>Wählt die Standarddatenbank aus den Dateien</translation>
    </message>
    <message>
        <source>Shows a joke from the default database when Jestwell starts</source>
        <translation>Zeigt beim Start von Jestwell einen Witz aus der Standarddatenbank</translation>
    </message>
    <message>
        <source>Shows a new joke again and again, the minutes apart that follow</source>
        <translation>Zeigt immer wieder einen neuen Witz, im folgenden Abstand in Minuten</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Minutes between two jokes</source>
        <translation>Minuten zwischen zwei Witzen</translation>
    </message>
    <message>
        <source>Tell each joke once before repeating</source>
        <translation>Jeden Witz einmal erzählen, bevor einer wiederkommt</translation>
    </message>
    <message>
        <source>Favourites only</source>
        <translation>Nur Favoriten</translation>
    </message>
    <message>
        <source>Timed jokes: short ones only</source>
        <translation>Regelmäßige Witze: nur kurze</translation>
    </message>
    <message>
        <source>Tells every joke of the database once before any joke is told again</source>
        <translation>Erzählt jeden Witz der Datenbank einmal, bevor irgendein Witz erneut erzählt wird</translation>
    </message>
    <message>
        <source>Tells only the jokes marked with the star, in the display window and on the timer</source>
        <translation>Erzählt nur die mit dem Stern markierten Witze, im Anzeigefenster und regelmäßig</translation>
    </message>
    <message>
        <source>The jokes told every few minutes have at most 160 characters</source>
        <translation>Die alle paar Minuten erzählten Witze haben höchstens 160 Zeichen</translation>
    </message>
    <message>
        <source>Timed jokes as desktop notifications</source>
        <translation>Regelmäßige Witze als Desktop-Benachrichtigungen</translation>
    </message>
    <message>
        <source>Quiet hours from</source>
        <translation>Ruhezeit von</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>Where the desktop shows notifications, the timed joke comes as one, with Show and Another; otherwise in the display window</source>
        <translation>Wo der Desktop Benachrichtigungen zeigt, kommt der regelmäßige Witz als eine, mit Anzeigen und Noch einer; sonst im Anzeigefenster</translation>
    </message>
    <message>
        <source>No timed joke from this time (HH:MM)</source>
        <translation>Kein regelmäßiger Witz ab dieser Uhrzeit (HH:MM)</translation>
    </message>
    <message>
        <source>Quiet hours to</source>
        <translation>Ruhezeit bis</translation>
    </message>
    <message>
        <source>until this time (HH:MM)</source>
        <translation>bis zu dieser Uhrzeit (HH:MM)</translation>
    </message>
</context>
<context>
    <name>options::TypeNamesDialog</name>
    <message>
        <source>Type Name Maintenance</source>
        <translation>Witzarten verwalten</translation>
    </message>
    <message>
        <source>Existing Names:</source>
        <translation>Vorhandene Namen:</translation>
    </message>
    <message>
        <source>New Name:</source>
        <translation>Neuer Name:</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Existing Names</source>
        <translation>Vorhandene Namen</translation>
    </message>
    <message>
        <source>The joke types; choose one to rename it</source>
        <translation>Die Witzarten; wählen Sie eine, um sie umzubenennen</translation>
    </message>
    <message>
        <source>New Name</source>
        <translation>Neuer Name</translation>
    </message>
    <message>
        <source>A type to add, or the new name of the chosen type</source>
        <translation>Eine hinzuzufügende Art oder der neue Name der gewählten Art</translation>
    </message>
</context>
<context>
    <name>options::texts</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Misformed number, please re-type.</source>
        <translation>Ungültige Zahl, bitte erneut eingeben.</translation>
    </message>
    <message>
        <source>Startup Database</source>
        <translation>Startdatenbank</translation>
    </message>
    <message>
        <source>No database name specified for random joke on startup!</source>
        <translation>Keine Datenbank für den Zufallswitz beim Start angegeben!</translation>
    </message>
    <message>
        <source>Cannot create a Type with a duplicate name!</source>
        <translation>Eine Art mit einem doppelten Namen kann nicht angelegt werden!</translation>
    </message>
    <message>
        <source>Cannot create a Type: a type name is one line, without line breaks.</source>
        <translation>Die Art kann nicht angelegt werden: ein Artname ist eine Zeile, ohne Zeilenumbrüche.</translation>
    </message>
    <message>
        <source>Cannot create a Type: the list of type names is full (1024 names). Rename an existing name instead.</source>
        <translation>Die Art kann nicht angelegt werden: die Liste der Artnamen ist voll (1024 Namen). Benennen Sie stattdessen einen vorhandenen Namen um.</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1. Nothing has been lost; please check that the folder can be written to and try again.</source>
        <translation>Die Einstellungen konnten nicht in %1 gespeichert werden. Es ist nichts verloren; bitte prüfen Sie, ob in den Ordner geschrieben werden kann, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Please type a fold width from 20 to 250 characters.</source>
        <translation>Bitte geben Sie eine Umbruchbreite von 20 bis 250 Zeichen ein.</translation>
    </message>
    <message>
        <source>Please type the minutes between two jokes as a whole number from 1 to 1440.</source>
        <translation>Bitte geben Sie die Minuten zwischen zwei Witzen als ganze Zahl von 1 bis 1440 ein.</translation>
    </message>
    <message>
        <source>Please type the quiet hours as HH:MM, from 00:00 to 23:59, or leave both empty.</source>
        <translation>Bitte geben Sie die Ruhezeit als HH:MM ein, von 00:00 bis 23:59, oder lassen Sie beide leer.</translation>
    </message>
</context>
<context>
    <name>platform::Library</name>
    <message>
        <source>The program&apos;s folder is unknown.</source>
        <translation>Der Ordner des Programms ist unbekannt.</translation>
    </message>
    <message>
        <source>No library loaded.</source>
        <translation>Keine Bibliothek geladen.</translation>
    </message>
    <message>
        <source>Not a plain library file name: %1</source>
        <translation>Kein einfacher Bibliotheksdateiname: %1</translation>
    </message>
    <message>
        <source>No such library: %1</source>
        <translation>Keine solche Bibliothek: %1</translation>
    </message>
</context>
<context>
    <name>platform::QtPrompts</name>
    <message>
        <source>%1
is a folder. Please choose a file.</source>
        <translation>%1
ist ein Ordner. Bitte wählen Sie eine Datei.</translation>
    </message>
    <message>
        <source>%1
The folder does not exist. Please check the name.</source>
        <translation>%1
Der Ordner existiert nicht. Bitte prüfen Sie den Namen.</translation>
    </message>
    <message>
        <source>%1
File not found. Please check the name.</source>
        <translation>%1
Datei nicht gefunden. Bitte prüfen Sie den Namen.</translation>
    </message>
    <message>
        <source>%1
This file is read-only. Please choose another name.</source>
        <translation>%1
Diese Datei ist schreibgeschützt. Bitte wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existiert bereits.
Möchten Sie die Datei ersetzen?</translation>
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
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Text (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
    <message>
        <source>Fortune files</source>
        <translation>Fortune-Dateien</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>JSON-Dateien (*.json)</translation>
    </message>
    <message>
        <source>dBASE IV, Unicode (*.dbf)</source>
        <translation>dBASE IV, Unicode (*.dbf)</translation>
    </message>
    <message>
        <source>dBASE IV, Windows-1252 for older dBASE programs (*.dbf)</source>
        <translation>dBASE IV, Windows-1252 für ältere dBASE-Programme (*.dbf)</translation>
    </message>
    <message>
        <source>CSV for spreadsheets (*.csv)</source>
        <translation>CSV für Tabellenkalkulationen (*.csv)</translation>
    </message>
</context>
<context>
    <name>platform::prompts</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
</context>
<context>
    <name>platform::strings</name>
    <message>
        <source>Export to Database</source>
        <translation>In Datenbank exportieren</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>Die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>Output to File</source>
        <translation>In Datei ausgeben</translation>
    </message>
    <message>
        <source>File already exists.  Overwrite it?</source>
        <translation>Die Datei existiert bereits.  Überschreiben?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Spell setup</source>
        <translation>Rechtschreibung einrichten</translation>
    </message>
    <message>
        <source>Updating a Joke</source>
        <translation>Witz bearbeiten</translation>
    </message>
    <message>
        <source>Import from Text File</source>
        <translation>Aus Textdatei importieren</translation>
    </message>
    <message>
        <source>Unexpectedly reached the end of the imported file.  Please use help to learn the layout of an imported text file.</source>
        <translation>Unerwartet das Ende der importierten Datei erreicht.  Der Aufbau einer importierten Textdatei ist in der Hilfe beschrieben.</translation>
    </message>
    <message>
        <source>Something is wrong with the format of this imported file.  Please use help to learn the layout of an imported text file.</source>
        <translation>Mit dem Format dieser importierten Datei stimmt etwas nicht.  Der Aufbau einer importierten Textdatei ist in der Hilfe beschrieben.</translation>
    </message>
    <message>
        <source>Append from Database</source>
        <translation>Aus Datenbank anfügen</translation>
    </message>
    <message>
        <source>Unable to create the temporary file!</source>
        <translation>Die temporäre Datei kann nicht erstellt werden!</translation>
    </message>
    <message>
        <source>Your database has unsaved changes.  OK loses changes.  Cancel allows you to save.</source>
        <translation>Ihre Datenbank hat ungespeicherte Änderungen.  OK verwirft die Änderungen.  Mit Abbrechen können Sie speichern.</translation>
    </message>
    <message>
        <source>We&apos;ve found old databases on your drive.  Would you like us to remove them for you?  Cancel leaves them alone.</source>
        <translation>Wir haben alte Datenbanken auf Ihrem Laufwerk gefunden.  Sollen wir sie für Sie entfernen?  Abbrechen lässt sie unberührt.</translation>
    </message>
    <message>
        <source>Please select a joke to edit.</source>
        <translation>Bitte wählen Sie einen Witz zum Bearbeiten.</translation>
    </message>
    <message>
        <source>Please enter a type for this joke.</source>
        <translation>Bitte geben Sie eine Art für diesen Witz ein.</translation>
    </message>
    <message>
        <source>Unable to select a joke to display.  There are no records in the database.</source>
        <translation>Es kann kein Witz zur Anzeige gewählt werden.  Die Datenbank enthält keine Datensätze.</translation>
    </message>
    <message>
        <source>Unable to open file.  Perhaps it is missing, marked read-only, or already open.</source>
        <translation>Die Datei kann nicht geöffnet werden.  Vielleicht fehlt sie, ist schreibgeschützt oder bereits geöffnet.</translation>
    </message>
    <message>
        <source>You must select a field in which to look for the string.</source>
        <translation>Sie müssen ein Feld wählen, in dem nach dem Text gesucht wird.</translation>
    </message>
    <message>
        <source>Databases cannot have an extension other than .dbf</source>
        <translation>Datenbanken können keine andere Endung als .dbf haben</translation>
    </message>
</context>
<context>
    <name>print::texts</name>
    <message>
        <source>%1 returned %2 (%3).</source>
        <translation>%1 ergab %2 (%3).</translation>
    </message>
    <message>
        <source>Unknown general error</source>
        <translation>Unbekannter allgemeiner Fehler</translation>
    </message>
    <message>
        <source>Abort by application</source>
        <translation>Abbruch durch die Anwendung</translation>
    </message>
    <message>
        <source>User abort by Print Manager</source>
        <translation>Abbruch durch den Benutzer im Druck-Manager</translation>
    </message>
    <message>
        <source>Out of disk</source>
        <translation>Kein Speicherplatz auf dem Datenträger</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Kein Arbeitsspeicher mehr</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>No printer is set up, so nothing can be printed.

Choose a printer or a PDF file in Print Setup now?</source>
        <translation>Es ist kein Drucker eingerichtet, daher kann nichts gedruckt werden.

Jetzt in der Druckereinrichtung einen Drucker oder eine PDF-Datei wählen?</translation>
    </message>
    <message>
        <source>The printer cannot be used: %s

Choose another printer or a PDF file in Print Setup now?</source>
        <translation>Der Drucker kann nicht verwendet werden: %s

Jetzt in der Druckereinrichtung einen anderen Drucker oder eine PDF-Datei wählen?</translation>
    </message>
    <message>
        <source>Another document is being printed. Wait until it is finished, or cancel it, before you print again.</source>
        <translation>Es wird gerade ein anderes Dokument gedruckt. Warten Sie, bis es fertig ist, oder brechen Sie es ab, bevor Sie erneut drucken.</translation>
    </message>
    <message>
        <source>Print Joke</source>
        <translation>Witz drucken</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Now Printing ...</source>
        <translation>Es wird gedruckt ...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>Druckereinrichtung</translation>
    </message>
    <message>
        <source>%s already exists.

Replace it with the pages printed now?</source>
        <translation>%s existiert bereits.

Durch die jetzt gedruckten Seiten ersetzen?</translation>
    </message>
    <message>
        <source>Printed by Jestwell on %1</source>
        <translation>Gedruckt von Jestwell am %1</translation>
    </message>
    <message>
        <source>Printed by Jestwell on %1 - %2</source>
        <translation>Gedruckt von Jestwell am %1 - %2</translation>
    </message>
    <message>
        <source>This prints %1 pages. Print them all?</source>
        <translation>Das druckt %1 Seiten. Alle drucken?</translation>
    </message>
    <message>
        <source>Print Jokes - %1 pages</source>
        <translation>Witze drucken - %1 Seiten</translation>
    </message>
    <message>
        <source>Now Printing page %1 of %2 ...</source>
        <translation>Es wird Seite %1 von %2 gedruckt ...</translation>
    </message>
    <message>
        <source>Now Printing page %1 ...</source>
        <translation>Es wird Seite %1 gedruckt ...</translation>
    </message>
</context>
<context>
    <name>shell::AboutDialog</name>
    <message>
        <source>Written by the Jestwell developers</source>
        <translation>Geschrieben von den Jestwell-Entwicklern</translation>
    </message>
    <message>
        <source>Share a smile every day.</source>
        <translation>Teilen Sie jeden Tag ein Lächeln.</translation>
    </message>
    <message>
        <source>About Jestwell</source>
        <translation>Über Jestwell</translation>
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
        <translation>Datenbank wird geöffnet ...</translation>
    </message>
    <message>
        <source>Saving database ...</source>
        <translation>Datenbank wird gespeichert ...</translation>
    </message>
</context>
<context>
    <name>shell::DuplicatesDialog</name>
    <message>
        <source>Find Duplicates</source>
        <translation>Doppelte finden</translation>
    </message>
    <message>
        <source>Also texts &amp;nearly the same (90% alike: a typo, a few words)</source>
        <translation>Auch &amp;fast gleiche Texte (zu 90 % gleich: ein Tippfehler, ein paar Wörter)</translation>
    </message>
    <message>
        <source>Groups of duplicates</source>
        <translation>Gruppen von Doppelten</translation>
    </message>
    <message>
        <source>&amp;Delete Checked</source>
        <translation>Markierte &amp;löschen</translation>
    </message>
    <message>
        <source>%1 jokes: %2</source>
        <translation>%1 Witze: %2</translation>
    </message>
    <message>
        <source> (%1% alike)</source>
        <translation> (zu %1 % gleich)</translation>
    </message>
    <message>
        <source>No joke is told twice.</source>
        <translation>Kein Witz kommt doppelt vor.</translation>
    </message>
    <message>
        <source>Joke #%1: %2</source>
        <translation>Witz Nr. %1: %2</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>1 group of duplicates</source>
        <translation>1 Gruppe von Doppelten</translation>
    </message>
    <message>
        <source>%1 groups of duplicates</source>
        <translation>%1 Gruppen von Doppelten</translation>
    </message>
    <message>
        <source>1 joke checked to be deleted</source>
        <translation>1 Witz zum Löschen markiert</translation>
    </message>
    <message>
        <source>%1 jokes checked to be deleted</source>
        <translation>%1 Witze zum Löschen markiert</translation>
    </message>
    <message>
        <source>The jokes could not all be deleted.

%1</source>
        <translation>Die Witze konnten nicht alle gelöscht werden.

%1</translation>
    </message>
</context>
<context>
    <name>shell::HelpWindow</name>
    <message>
        <source>Help page</source>
        <translation>Hilfeseite</translation>
    </message>
    <message>
        <source>The page of help shown; its links lead to others</source>
        <translation>Die angezeigte Hilfeseite; ihre Verweise führen zu anderen</translation>
    </message>
    <message>
        <source>Jestwell Help</source>
        <translation>Jestwell-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>shell::JokeListModel</name>
    <message>
        <source>favourite</source>
        <translation>Favorit</translation>
    </message>
</context>
<context>
    <name>shell::JokeNotifier</name>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Another</source>
        <translation>Noch einer</translation>
    </message>
</context>
<context>
    <name>shell::MainWindow</name>
    <message>
        <source>Sort by number</source>
        <translation>Nach Nummer sortieren</translation>
    </message>
    <message>
        <source>Sort by type</source>
        <translation>Nach Art sortieren</translation>
    </message>
    <message>
        <source>Sort by title</source>
        <translation>Nach Titel sortieren</translation>
    </message>
    <message>
        <source>Lists the jokes in the order of their numbers</source>
        <translation>Listet die Witze in der Reihenfolge ihrer Nummern</translation>
    </message>
    <message>
        <source>Lists the jokes by type, and of one type by title</source>
        <translation>Listet die Witze nach Art, innerhalb einer Art nach Titel</translation>
    </message>
    <message>
        <source>Lists the jokes in the order of their titles</source>
        <translation>Listet die Witze in der Reihenfolge ihrer Titel</translation>
    </message>
    <message>
        <source>Open database</source>
        <translation>Geöffnete Datenbank</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Ungespeicherte Änderungen</translation>
    </message>
    <message>
        <source>Jokes listed of all jokes</source>
        <translation>Aufgelistete Witze von allen Witzen</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Jokes List</source>
        <translation>Witzliste</translation>
    </message>
    <message>
        <source>Number, type and title of each joke listed</source>
        <translation>Nummer, Art und Titel jedes aufgelisteten Witzes</translation>
    </message>
    <message>
        <source>&amp;Num</source>
        <translation>&amp;Nr.</translation>
    </message>
    <message>
        <source>T&amp;ype</source>
        <translation>A&amp;rt</translation>
    </message>
    <message>
        <source>&amp;Title</source>
        <translation>&amp;Titel</translation>
    </message>
    <message>
        <source>Jestwell is still printing.  Cancel the printing or let it finish, then exit.</source>
        <translation>Jestwell druckt noch.  Brechen Sie den Druck ab oder lassen Sie ihn fertig werden, und beenden Sie dann.</translation>
    </message>
    <message>
        <source>Jestwell is still printing.  Cancel the printing or let it finish first.</source>
        <translation>Jestwell druckt noch.  Brechen Sie den Druck ab oder lassen Sie ihn zuerst fertig werden.</translation>
    </message>
    <message>
        <source>The list shows no jokes, so there is nothing to print.</source>
        <translation>Die Liste zeigt keine Witze, daher gibt es nichts zu drucken.</translation>
    </message>
    <message>
        <source>Importing jokes ...</source>
        <translation>Witze werden importiert ...</translation>
    </message>
    <message>
        <source>Appending jokes ...</source>
        <translation>Witze werden angefügt ...</translation>
    </message>
    <message>
        <source>The database %1 is not there any more.  It was taken off the list of recent databases.</source>
        <translation>Die Datenbank %1 ist nicht mehr vorhanden.  Sie wurde aus der Liste der zuletzt verwendeten Datenbanken entfernt.</translation>
    </message>
    <message>
        <source>%1[*] — Jestwell</source>
        <extracomment>The main window&apos;s title: the open database&apos;s file name, then the program&apos;s name.</extracomment>
        <translation>%1[*] — Jestwell</translation>
    </message>
    <message>
        <source>A joke is being edited.  Save it or cancel the editor, then ask for a joke again.</source>
        <translation>Es wird gerade ein Witz bearbeitet.  Speichern Sie ihn oder brechen Sie den Editor ab, und fragen Sie dann erneut nach einem Witz.</translation>
    </message>
    <message>
        <source>The jokes could not be written.

%1</source>
        <translation>Die Witze konnten nicht geschrieben werden.

%1</translation>
    </message>
    <message>
        <source>The jokes told are forgotten only until Jestwell ends: your state folder cannot be written.</source>
        <translation>Die erzählten Witze sind nur bis zum Ende von Jestwell vergessen: in Ihren Zustandsordner kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Filter: words of the title or the text (Ctrl+K)</source>
        <translation>Filter: Wörter aus Titel oder Text (Strg+K)</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Lists only the jokes whose title or text holds every word typed</source>
        <translation>Listet nur die Witze, deren Titel oder Text jedes eingegebene Wort enthält</translation>
    </message>
    <message>
        <source>Reloaded</source>
        <translation>Neu geladen</translation>
    </message>
    <message>
        <source>Joke #%1: </source>
        <translation>Witz Nr. %1: </translation>
    </message>
    <message>
        <source>No backups of %1 have been kept yet. Each Save keeps the version it replaces.</source>
        <translation>Von %1 wurden noch keine Sicherungen behalten. Jedes Speichern behält die Fassung, die es ersetzt.</translation>
    </message>
    <message>
        <source>Restore Backup</source>
        <translation>Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>Backups, the newest first</source>
        <translation>Sicherungen, die neueste zuerst</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>%1 is open in another Jestwell too. You can both work on it: each Save keeps the jokes the other one saved.</source>
        <translation>%1 ist auch in einem anderen Jestwell geöffnet. Sie können beide daran arbeiten: jedes Speichern behält die Witze, die das andere gespeichert hat.</translation>
    </message>
</context>
<context>
    <name>shell::OperationProgress</name>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
</context>
<context>
    <name>shell::SearchDialog</name>
    <message>
        <source>Joke Search</source>
        <translation>Witze suchen</translation>
    </message>
    <message>
        <source>Field %1</source>
        <translation>Feld %1</translation>
    </message>
    <message>
        <source>Where the text beside it is looked for</source>
        <translation>Wo nach dem Text daneben gesucht wird</translation>
    </message>
    <message>
        <source>Text %1</source>
        <translation>Text %1</translation>
    </message>
    <message>
        <source>What the field must contain</source>
        <translation>Was das Feld enthalten muss</translation>
    </message>
    <message>
        <source>Type %1</source>
        <translation>Art %1</translation>
    </message>
    <message>
        <source>Only jokes of the types chosen are listed</source>
        <translation>Nur Witze der gewählten Arten werden aufgelistet</translation>
    </message>
    <message>
        <source>Include jokes whose</source>
        <translation>Witze aufnehmen, deren</translation>
    </message>
    <message>
        <source>Also include jokes whose</source>
        <translation>Auch Witze aufnehmen, deren</translation>
    </message>
    <message>
        <source>field contains</source>
        <translation>Feld enthält</translation>
    </message>
    <message>
        <source>Display jokes of type:</source>
        <translation>Witze dieser Art zeigen:</translation>
    </message>
    <message>
        <source>and</source>
        <translation>und</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>&amp;Leeren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>A joke database cannot hold these characters, so no joke can contain them: %1</source>
        <translation>Eine Witzdatenbank kann diese Zeichen nicht aufnehmen, daher kann kein Witz sie enthalten: %1</translation>
    </message>
    <message>
        <source>Joke</source>
        <translation>Witz</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Only my &amp;favourites</source>
        <translation>Nur meine &amp;Favoriten</translation>
    </message>
    <message>
        <source>Only the jokes marked with the star are listed</source>
        <translation>Nur die mit dem Stern markierten Witze werden aufgelistet</translation>
    </message>
</context>
<context>
    <name>shell::menu</name>
    <message>
        <source>&amp;New Joke ...</source>
        <translation>&amp;Neuer Witz ...</translation>
    </message>
    <message>
        <source>&amp;Edit Joke ...</source>
        <translation>Witz &amp;bearbeiten ...</translation>
    </message>
    <message>
        <source>New &amp;Database ...</source>
        <translation>Neue &amp;Datenbank ...</translation>
    </message>
    <message>
        <source>&amp;Open Database ...</source>
        <translation>Datenbank ö&amp;ffnen ...</translation>
    </message>
    <message>
        <source>&amp;Append Database ...</source>
        <translation>Datenbank &amp;anfügen ...</translation>
    </message>
    <message>
        <source>&amp;Import Text File ...</source>
        <translation>Textdatei &amp;importieren ...</translation>
    </message>
    <message>
        <source>&amp;Save Database</source>
        <translation>Datenbank &amp;speichern</translation>
    </message>
    <message>
        <source>Sa&amp;ve Database As ...</source>
        <translation>Datenbank speichern &amp;unter ...</translation>
    </message>
    <message>
        <source>P&amp;rint Setup ...</source>
        <translation>Drucker&amp;einrichtung ...</translation>
    </message>
    <message>
        <source>&amp;Print Jokes</source>
        <translation>Witze &amp;drucken</translation>
    </message>
    <message>
        <source>&amp;Full Database</source>
        <translation>&amp;Ganze Datenbank</translation>
    </message>
    <message>
        <source>Sear&amp;ch ...</source>
        <translation>Su&amp;chen ...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Tell me a joke</source>
        <translation>&amp;Erzähl mir einen Witz</translation>
    </message>
    <message>
        <source>On &amp;Startup ...</source>
        <translation>Beim &amp;Start ...</translation>
    </message>
    <message>
        <source>&amp;Output ...</source>
        <translation>&amp;Ausgabe ...</translation>
    </message>
    <message>
        <source>Type &amp;Names ...</source>
        <translation>Art&amp;namen ...</translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation>&amp;Index</translation>
    </message>
    <message>
        <source>&amp;About Jestwell ...</source>
        <translation>Ü&amp;ber Jestwell ...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Display</source>
        <translation>&amp;Anzeige</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Expor&amp;t...</source>
        <translation>Expor&amp;tieren...</translation>
    </message>
    <message>
        <source><byte value="x8"/>&amp;Help</source>
        <translation><byte value="x8"/>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederherstellen: %1</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Forget Told Jokes</source>
        <translation>Erzählte Witze &amp;vergessen</translation>
    </message>
    <message>
        <source>Collection &amp;Statistics ...</source>
        <translation>Sammlungs&amp;statistik ...</translation>
    </message>
    <message>
        <source>Find D&amp;uplicates ...</source>
        <translation>&amp;Doppelte finden ...</translation>
    </message>
    <message>
        <source>Restore &amp;Backup ...</source>
        <translation>Sicherung &amp;wiederherstellen ...</translation>
    </message>
    <message>
        <source>Convert to Unico&amp;de ...</source>
        <translation>Nach Unico&amp;de umwandeln ...</translation>
    </message>
</context>
</TS>
