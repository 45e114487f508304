<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>QObject</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>data::texts</name>
    <message>
        <source>Modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A search text cannot contain all three of the characters &apos; &quot; and ] together.  Please leave one of them out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Database Loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the File Menu to Open or Create One</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing Text Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing a text file requires the following steps:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. Supply a new database name.  This database will be created and will contain the imported records.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Supply the text file name to import.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text file must follow a specific format, described in the help and on the Jestwell web page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Joke Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Joke Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Joke Database As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 recs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a joke database (it has no NUMB, TYPE, TITL, TEXT and MEMO fields)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was appended from %1. It is not a dBASE table.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was appended from %1.

%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The joke database refused joke %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only a text file can be imported: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be read: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 takes the imported file past what one joke may hold (%2 bytes a line, %3 bytes a text or notes). It may not be a text file; nothing from that line on was imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 holds an end-of-file mark (Ctrl+Z) with more of the file after it. Remove the mark and import the file again; nothing from that line on was imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A line holding only % would split a fortune in two; it was written with a blank after it in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing the file will read %1 otherwise: a line of the text reads &quot;Memo&quot;, a line of the memo reads &quot;Type&quot;, or the title holds a line break.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A fortune needs a text, so these were left out: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is one of the database&apos;s own files; writing it would destroy the database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name is that of a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name is neither a file nor a pipe nor a device that text can be written to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name is that of a pipe that no program reads.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>memo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 of joke %2 is %3 (%4 bytes); a joke&apos;s text or memo holds at most %5.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The one joke told; starting over</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All %1 jokes told; starting over</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 told</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 of the imported file: %2. Nothing from that line on was imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add the type name %1?

It is not among the type names. Jokes of the file with this type: %2. No stores them as %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add the type names %1?

They are not among the type names. Jokes of the file with these types: %2. No stores them as %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The type names could not be added: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Recover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A fortune file keeps only the texts: the titles, memos or types of %1 are not in it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fortune files (jokes between lines holding only %), CSV files (with the columns Type, Title and Text) and JSON files (as Export writes them) are imported too: choose their filter in the file dialog.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Append Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The favourites of the file could not be kept: your state folder cannot be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep both keeps the other program&apos;s joke under its number and yours under the next free number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep &amp;Mine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep &amp;Theirs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep &amp;Both</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program saved jokes under numbers that jokes of yours had. Yours moved:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>code page byte %1 unknown: the text is read as Windows-1252</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No backup of %1 was kept (%2). It was saved all the same.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no backup number %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no older backup to restore.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the changes to %1 before closing?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is in use by another program. Try again when it is done.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A save of %1 that was stopped half-way cannot be finished (%2). Check that its folder can be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be opened: the record of a change stopped half-way, %2, belongs to %3 and is not acted on. If %3 is not changing it, &quot;jestwell-cli check --repair %1&quot; sets the record aside.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be opened: the record of a change stopped half-way, %2, is damaged or names other files. &quot;jestwell-cli check --repair %1&quot; sets the record aside.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be written: its folder cannot take new files (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be locked against other programs, so it is left alone: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be replaced%2. Its old files could not all be put back either: they are put back the next time the database is opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be replaced%2. The change stopped half-way and is completed the next time the database is opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be replaced%2. It is unchanged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joke %1 was changed here and deleted by another program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joke %1 was deleted here and changed by another program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joke %1 was changed here and by another program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joke %1 is now joke %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was changed by another program since it was opened, and it cannot be read as a joke database now%2. Replace it with this copy?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Joke %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Joke %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Joke %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Jokes %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jestwell was closed without saving the changes to %1 (last change %2). Recover them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database could not be converted to Unicode. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert to Unicode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This database holds Unicode text already.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This database holds %1 text. Converted to Unicode it holds every character of every language, but dBASE programs that predate Unicode no longer read its letters beyond ASCII. The files change when you save.

Convert the database to Unicode?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>joke %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>jokes %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One character of the appended database has no place in this one and was stored as &apos;?&apos; (in record %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 characters of the appended database have no place in this one and were stored as &apos;?&apos; (the first in record %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The type of record %1 of the appended database (%2) does not fit this database&apos;s TYPE field and was stored as the nearest number it holds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The types of records %1 of the appended database (the first %2) do not fit this database&apos;s TYPE field and were stored as the nearest numbers it holds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>on line %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>on lines %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>on %1 lines, the first of them %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One character of the file has no place in a joke database and was stored as &apos;?&apos; (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 characters of the file have no place in a joke database and were stored as &apos;?&apos; (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A title longer than the %1 characters of a joke title was cut to that length (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 titles longer than the %2 characters of a joke title were cut to that length (%3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new database cannot hold these characters of the file: %1 (%2).

Yes makes it a Unicode database, which holds every character, and imports the file into it (recommended); No stores them with a question mark in their place; Cancel removes the new database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This database cannot hold these characters of %1: %2.

Yes converts this database to Unicode, which holds every character, before the append (recommended); No stores them with a question mark in their place; Cancel appends nothing.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>data::types</name>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Knock Knock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limerick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pun</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ques &amp; Ans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quote</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Story</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>joke_windows::DisplayWindow</name>
    <message>
        <source>Joke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The joke shown; its number and title are above it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Previous Joke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Random Joke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next Joke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Output to File...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;rint Setup ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joke #%1: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select A&amp;ll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit Joke ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favourite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A favourite joke (Ctrl+D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Favourite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This joke is one of your favourites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marks this joke as a favourite</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>joke_windows::JokeEditor</name>
    <message>
        <source>Num:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The kind of joke; type a name or choose one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The joke&apos;s title, as the list shows it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The joke itself</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes of your own, such as where the joke comes from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export to Database...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Output to File...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;rint Setup ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Utility</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setu&amp;p Spelling Checker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check &amp;Spelling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favourite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A favourite joke (Ctrl+D), kept when the joke is saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Favourite</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>joke_windows::StatisticsWindow</name>
    <message>
        <source>Collection Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jokes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With a memo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favourites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Told</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not yet told</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>joke_windows::texts</name>
    <message>
        <source>The joke could not be written to the database. It is still in the editor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The joke could not be deleted from the database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a new Joke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tell Me a Joke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The joke in the editor is not saved.  Lose it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Misspelled Word?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spelling Check Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check Spelling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No database is open, so the joke cannot be saved. It is still in the editor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is the working copy of the open database. Save the joke instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is the open database: the next Save would replace the exported joke. Save the joke instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> or </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The spelling checker failed to load. It belongs in the program&apos;s folder or its library folder, as %1.

%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The spelling checker %1 has no check function (SpellCheck), so nothing was checked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write the file &quot;%1&quot;: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joke #%1 is not in the database any more, so nothing was changed. Perhaps it was deleted or another database was opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The joke could not be written to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joke #%1 is not in the database any more. Perhaps it was deleted; the list shows the jokes there are now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no joke with this number in the database any more. Perhaps it was deleted or renumbered; the list shows the jokes there are now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no joke type named &apos;%1&apos;. Choose one from the list or add it in Options &gt; Type Names.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No joke of this database is as the options ask: none is a favourite, or none is short enough. See the Startup Options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your favourites and the jokes told could not be saved in your state folder; they hold until Jestwell ends.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The joke database cannot hold these characters: %1.

Yes converts the database to Unicode, which holds every character (recommended); No saves the joke with a question mark in their place; Cancel goes back to the editor.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>options::OutputOptionsDialog</name>
    <message>
        <source>Output Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fold on </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fold width up or down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steps the fold width by one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fold width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printed and saved jokes fold their lines at this many characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your &amp;web address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your &amp;telephone:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your web address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printed in the credit line of some pages; leave it empty for none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your telephone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printed in the credit line of the other pages; leave it empty for none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Backups kept of each database:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backups kept of each database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each Save keeps the version it replaces; the oldest beyond this number go</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>options::StartupOptionsDialog</name>
    <message>
        <source>Startup Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Database:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tell me one joke upon startup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tell me a new joke every</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minutes up or down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steps the minutes by one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database opened when Jestwell starts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chooses the default database from the files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows a joke from the default database when Jestwell starts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows a new joke again and again, the minutes apart that follow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minutes between two jokes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tell each joke once before repeating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favourites only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timed jokes: short ones only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tells every joke of the database once before any joke is told again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tells only the jokes marked with the star, in the display window and on the timer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The jokes told every few minutes have at most 160 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timed jokes as desktop notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quiet hours from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where the desktop shows notifications, the timed joke comes as one, with Show and Another; otherwise in the display window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No timed joke from this time (HH:MM)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quiet hours to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>until this time (HH:MM)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>options::TypeNamesDialog</name>
    <message>
        <source>Type Name Maintenance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Existing Names:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Existing Names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The joke types; choose one to rename it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A type to add, or the new name of the chosen type</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>options::texts</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Misformed number, please re-type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Startup Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No database name specified for random joke on startup!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create a Type with a duplicate name!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create a Type: a type name is one line, without line breaks.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create a Type: the list of type names is full (1024 names). Rename an existing name instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings could not be saved to %1. Nothing has been lost; please check that the folder can be written to and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please type a fold width from 20 to 250 characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please type the minutes between two jokes as a whole number from 1 to 1440.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please type the quiet hours as HH:MM, from 00:00 to 23:59, or leave both empty.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>platform::Library</name>
    <message>
        <source>The program&apos;s folder is unknown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No library loaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a plain library file name: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No such library: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>platform::QtPrompts</name>
    <message>
        <source>%1
is a folder. Please choose a file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
The folder does not exist. Please check the name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
File not found. Please check the name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
This file is read-only. Please choose another name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>platform::filters</name>
    <message>
        <source>dBASE IV (*.dbf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fortune files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dBASE IV, Unicode (*.dbf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dBASE IV, Windows-1252 for older dBASE programs (*.dbf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV for spreadsheets (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>platform::prompts</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>platform::strings</name>
    <message>
        <source>Export to Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output to File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File already exists.  Overwrite it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spell setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating a Joke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import from Text File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpectedly reached the end of the imported file.  Please use help to learn the layout of an imported text file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Something is wrong with the format of this imported file.  Please use help to learn the layout of an imported text file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Append from Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create the temporary file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your database has unsaved changes.  OK loses changes.  Cancel allows you to save.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We&apos;ve found old databases on your drive.  Would you like us to remove them for you?  Cancel leaves them alone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a joke to edit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a type for this joke.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to select a joke to display.  There are no records in the database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open file.  Perhaps it is missing, marked read-only, or already open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must select a field in which to look for the string.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Databases cannot have an extension other than .dbf</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>print::texts</name>
    <message>
        <source>%1 returned %2 (%3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown general error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort by application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User abort by Print Manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out of disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No printer is set up, so nothing can be printed.

Choose a printer or a PDF file in Print Setup now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer cannot be used: %s

Choose another printer or a PDF file in Print Setup now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another document is being printed. Wait until it is finished, or cancel it, before you print again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Joke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Now Printing ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%s already exists.

Replace it with the pages printed now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printed by Jestwell on %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printed by Jestwell on %1 - %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This prints %1 pages. Print them all?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Jokes - %1 pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Now Printing page %1 of %2 ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Now Printing page %1 ...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>shell::AboutDialog</name>
    <message>
        <source>Written by the Jestwell developers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share a smile every day.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Jestwell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>shell::DatabaseCopyProgress</name>
    <message>
        <source>Opening database ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving database ...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>shell::DuplicatesDialog</name>
    <message>
        <source>Find Duplicates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Also texts &amp;nearly the same (90% alike: a typo, a few words)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Groups of duplicates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete Checked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 jokes: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1% alike)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No joke is told twice.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joke #%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 group of duplicates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 groups of duplicates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 joke checked to be deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 jokes checked to be deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The jokes could not all be deleted.

%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>shell::HelpWindow</name>
    <message>
        <source>Help page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The page of help shown; its links lead to others</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jestwell Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>shell::JokeListModel</name>
    <message>
        <source>favourite</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>shell::JokeNotifier</name>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>shell::MainWindow</name>
    <message>
        <source>Sort by number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lists the jokes in the order of their numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lists the jokes by type, and of one type by title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lists the jokes in the order of their titles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jokes listed of all jokes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jokes List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number, type and title of each joke listed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Num</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T&amp;ype</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jestwell is still printing.  Cancel the printing or let it finish, then exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jestwell is still printing.  Cancel the printing or let it finish first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list shows no jokes, so there is nothing to print.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing jokes ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appending jokes ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database %1 is not there any more.  It was taken off the list of recent databases.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1[*] — Jestwell</source>
        <extracomment>The main window&apos;s title: the open database&apos;s file name, then the program&apos;s name.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A joke is being edited.  Save it or cancel the editor, then ask for a joke again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The jokes could not be written.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The jokes told are forgotten only until Jestwell ends: your state folder cannot be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter: words of the title or the text (Ctrl+K)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lists only the jokes whose title or text holds every word typed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reloaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joke #%1: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No backups of %1 have been kept yet. Each Save keeps the version it replaces.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backups, the newest first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is open in another Jestwell too. You can both work on it: each Save keeps the jokes the other one saved.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>shell::OperationProgress</name>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>shell::SearchDialog</name>
    <message>
        <source>Joke Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where the text beside it is looked for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What the field must contain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only jokes of the types chosen are listed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include jokes whose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Also include jokes whose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>field contains</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display jokes of type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A joke database cannot hold these characters, so no joke can contain them: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only my &amp;favourites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only the jokes marked with the star are listed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>shell::menu</name>
    <message>
        <source>&amp;New Joke ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit Joke ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New &amp;Database ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open Database ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Append Database ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import Text File ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sa&amp;ve Database As ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;rint Setup ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print Jokes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Full Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sear&amp;ch ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tell me a joke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On &amp;Startup ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Output ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type &amp;Names ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Jestwell ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="x8"/>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expor&amp;t...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Forget Told Jokes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collection &amp;Statistics ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find D&amp;uplicates ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore &amp;Backup ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert to Unico&amp;de ...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
