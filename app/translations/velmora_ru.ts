<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>ClearButton</name>
    <message>
        <source>Clear the field</source>
        <translation>Очистить поле</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read whole. Velmora leaves it as it is and keeps this session&apos;s settings apart until it is mended or removed.</source>
        <translation>Файл настроек %1 не удалось прочитать целиком. Velmora оставляет его как есть и до его исправления или удаления хранит настройки этого сеанса отдельно.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read whole, so Velmora starts with default settings. Nothing of it is lost: it is kept as %2.</source>
        <translation>Файл настроек %1 не удалось прочитать целиком, поэтому Velmora начинает работу с настройками по умолчанию. Ничего из него не потеряно: он сохранён как %2.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be written to.</source>
        <translation>Файл настроек %1 недоступен для записи.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read whole.</source>
        <translation>Файл настроек %1 не удалось прочитать целиком.</translation>
    </message>
</context>
<context>
    <name>EmployerDialog</name>
    <message>
        <source>The requisites were not saved. %1</source>
        <translation>Реквизиты не сохранены. %1</translation>
    </message>
    <message>
        <source>Employer Requisites</source>
        <translation>Реквизиты работодателя</translation>
    </message>
    <message>
        <source>&amp;Employer:</source>
        <translation>&amp;Работодатель:</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Добавить</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Удалить</translation>
    </message>
    <message>
        <source>The employer chosen here is filled into every document you fill in.</source>
        <translation>Выбранный здесь работодатель подставляется в каждый заполняемый документ.</translation>
    </message>
</context>
<context>
    <name>EmployerProfiles</name>
    <message>
        <source>Employer %1</source>
        <translation>Работодатель %1</translation>
    </message>
</context>
<context>
    <name>ErrorMessages</name>
    <message>
        <source>Resource %1 not found</source>
        <translation>Ресурс %1 не найден</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Не удалось создать файл %1</translation>
    </message>
    <message>
        <source>Cannot create file %1: not a regular file</source>
        <translation>Не удалось создать файл %1: это не обычный файл</translation>
    </message>
    <message>
        <source>Cannot create file %1: a link to a missing file is in its place</source>
        <translation>Не удалось создать файл %1: на его месте ссылка на несуществующий файл</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Не удалось открыть файл %1</translation>
    </message>
    <message>
        <source>Cannot open file %1: not a regular file</source>
        <translation>Не удалось открыть файл %1: это не обычный файл</translation>
    </message>
    <message>
        <source>Cannot open file %1 with the application registered for it</source>
        <translation>Не удалось открыть файл %1 в программе, назначенной для него</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Ошибка записи в поток</translation>
    </message>
    <message>
        <source>Failed to Load Stream</source>
        <translation>Не удалось загрузить поток</translation>
    </message>
    <message>
        <source>No home folder is set, so there is no work folder to write documents to</source>
        <translation>Домашняя папка не задана, поэтому нет рабочей папки для записи документов</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written to (%2). Check your access rights to it, or free some space on its disk.</source>
        <translation>Папка %1 недоступна для записи (%2). Проверьте права доступа к ней или освободите место на диске.</translation>
    </message>
    <message>
        <source>The file %1 could not be written: %2.</source>
        <translation>Файл %1 не удалось записать: %2.</translation>
    </message>
    <message>
        <source>access denied</source>
        <translation>нет прав доступа</translation>
    </message>
    <message>
        <source>the disk is write-protected</source>
        <translation>диск защищён от записи</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>диск заполнен</translation>
    </message>
    <message>
        <source>the folder does not exist</source>
        <translation>папка не существует</translation>
    </message>
    <message>
        <source>a file of that name is already there</source>
        <translation>файл с таким именем уже есть</translation>
    </message>
    <message>
        <source>the file is in use by another program</source>
        <translation>файл занят другой программой</translation>
    </message>
    <message>
        <source>the system does not accept this file name</source>
        <translation>система не принимает такое имя файла</translation>
    </message>
</context>
<context>
    <name>FieldForm</name>
    <message>
        <source>Unknown field %1</source>
        <translation>Неизвестное поле %1</translation>
    </message>
    <message>
        <source>%1: a BIN or IIN has 12 digits, the last of them a check digit; this one is not valid.</source>
        <translation>%1: БИН или ИИН состоит из 12 цифр, последняя из них контрольная; этот номер неверен.</translation>
    </message>
    <message>
        <source>%1: an account number (IBAN) in Kazakhstan is KZ followed by 18 letters and digits; this one is not valid.</source>
        <translation>%1: номер счета (IBAN) в Казахстане — это KZ и 18 букв и цифр; этот номер неверен.</translation>
    </message>
    <message>
        <source>%1: type the date as DD.MM.YYYY, for example 18.12.2026.</source>
        <translation>%1: введите дату в виде ДД.ММ.ГГГГ, например 18.12.2026.</translation>
    </message>
    <message>
        <source>%1: this is not an e-mail address.</source>
        <translation>%1: это не адрес электронной почты.</translation>
    </message>
    <message>
        <source>%1: the value holds characters that cannot be written into a document.</source>
        <translation>%1: в значении есть символы, которые нельзя записать в документ.</translation>
    </message>
    <message>
        <source>The template&apos;s field %1 is damaged; the document was not filled in.</source>
        <translation>Поле шаблона «%1» повреждено; документ не заполнен.</translation>
    </message>
    <message>
        <source>DD.MM.YYYY</source>
        <translation>ДД.ММ.ГГГГ</translation>
    </message>
    <message>
        <source>%1: %2 — there is no such date.</source>
        <translation>%1: %2 — такой даты нет.</translation>
    </message>
    <message>
        <source>%1: %2 has 11 digits: the spreadsheet dropped the leading zero of the IIN. Format the column as text and type the zero back.</source>
        <translation>%1: в %2 11 цифр: таблица отбросила ведущий ноль ИИН. Задайте столбцу текстовый формат и впишите ноль.</translation>
    </message>
    <message>
        <source>%1: %2 is a number in exponent form: the spreadsheet rounded the IIN. Format the column as text and type the 12 digits again.</source>
        <translation>%1: %2 — число в экспоненциальной форме: таблица округлила ИИН. Задайте столбцу текстовый формат и впишите все 12 цифр.</translation>
    </message>
    <message>
        <source>%1: type the sum in digits, for example 412 500 or 412500,50.</source>
        <translation>%1: введите сумму цифрами, например 412 500 или 412500,50.</translation>
    </message>
    <message>
        <source>genitive (of whom?)</source>
        <translation>родительный падеж (кого?)</translation>
    </message>
    <message>
        <source>dative (to whom?)</source>
        <translation>дательный падеж (кому?)</translation>
    </message>
    <message>
        <source>accusative (whom?)</source>
        <translation>винительный падеж (кого?)</translation>
    </message>
    <message>
        <source>instrumental (by whom?)</source>
        <translation>творительный падеж (кем?)</translation>
    </message>
    <message>
        <source>prepositional (about whom?)</source>
        <translation>предложный падеж (о ком?)</translation>
    </message>
    <message>
        <source>in words</source>
        <translation>прописью</translation>
    </message>
    <message>
        <source>surname and initials</source>
        <translation>фамилия и инициалы</translation>
    </message>
    <message>
        <source>surname and initials, %1</source>
        <translation>фамилия и инициалы, %1</translation>
    </message>
    <message>
        <source>in Kazakh:</source>
        <translation>на казахском:</translation>
    </message>
    <message>
        <source>by the patronymic</source>
        <translation>по отчеству</translation>
    </message>
    <message>
        <source>male</source>
        <translation>мужской</translation>
    </message>
    <message>
        <source>female</source>
        <translation>женский</translation>
    </message>
    <message>
        <source>Gender of %1</source>
        <translation>Пол: %1</translation>
    </message>
    <message>
        <source>Gender:</source>
        <translation>Пол:</translation>
    </message>
    <message>
        <source>(Kazakh text)</source>
        <translation>(казахский текст)</translation>
    </message>
    <message>
        <source>(a box without words)</source>
        <translation>(отметка без текста)</translation>
    </message>
    <message>
        <source>Tick what applies:</source>
        <translation>Отметьте нужное:</translation>
    </message>
    <message>
        <source>The gender is not known: choose it above, or check this form.</source>
        <translation>Пол не определён: выберите его выше или проверьте эту форму.</translation>
    </message>
    <message>
        <source>Left as typed, the rules do not decline it: %1. Check this form.</source>
        <translation>Оставлено как введено, правила это не склоняют: %1. Проверьте эту форму.</translation>
    </message>
    <message>
        <source>in words, without the currency</source>
        <translation>прописью, без названия валюты</translation>
    </message>
</context>
<context>
    <name>FillDialog</name>
    <message>
        <source>Fill In and Open</source>
        <translation>Заполнить и открыть</translation>
    </message>
    <message>
        <source>In &amp;both languages</source>
        <translation>На &amp;двух языках</translation>
    </message>
    <message>
        <source>Fill the Kazakh and the Russian text from this form: an order or an act as one document with the two texts side by side, other documents as two files</source>
        <translation>Заполнить казахский и русский тексты из этой формы: приказ или акт — одним документом, где тексты стоят рядом, остальные документы — двумя файлами</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find in text</source>
        <translation>Найти в тексте</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Предыдущее совпадение</translation>
    </message>
    <message>
        <source>Previous match (Shift+Enter)</source>
        <translation>Предыдущее совпадение (Shift+Enter)</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Следующее совпадение</translation>
    </message>
    <message>
        <source>Next match (Enter)</source>
        <translation>Следующее совпадение (Enter)</translation>
    </message>
    <message>
        <source>Close the find bar</source>
        <translation>Закрыть панель поиска</translation>
    </message>
    <message>
        <source>Close (Escape)</source>
        <translation>Закрыть (Escape)</translation>
    </message>
</context>
<context>
    <name>NewDocument</name>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 уже существует. Заменить его?</translation>
    </message>
    <message>
        <source>%1 is the program&apos;s own scratch file: it is replaced at every selection and deleted at Exit. Choose another name</source>
        <translation>%1 — служебный файл программы: он заменяется при каждом выборе шаблона и удаляется при выходе. Выберите другое имя</translation>
    </message>
    <message>
        <source>New Document from Template</source>
        <translation>Новый документ по шаблону</translation>
    </message>
    <message>
        <source>RTF documents (*.rtf)</source>
        <translation>Документы RTF (*.rtf)</translation>
    </message>
</context>
<context>
    <name>QWidgetTextControl</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Выделить все</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Product Name</source>
        <translation>Название продукта</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Версия</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Search titles and text</source>
        <translation>Поиск по названию и тексту</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Сервис</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>New Document from Template…</source>
        <translation>Новый документ по шаблону…</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Send to Word</source>
        <translation>Отправить в Word</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Печать…</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <source>Export as PDF…</source>
        <translation>Экспорт в PDF…</translation>
    </message>
    <message>
        <source>Find…</source>
        <translation>Найти…</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Найти далее</translation>
    </message>
    <message>
        <source>F3</source>
        <translation>F3</translation>
    </message>
    <message>
        <source>Find Previous</source>
        <translation>Найти ранее</translation>
    </message>
    <message>
        <source>Shift+F3</source>
        <translation>Shift+F3</translation>
    </message>
    <message>
        <source>Page Layout</source>
        <translation>Разметка страницы</translation>
    </message>
    <message>
        <source>Fit to Window</source>
        <translation>По ширине окна</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Увеличить</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Уменьшить</translation>
    </message>
    <message>
        <source>Reset Zoom</source>
        <translation>Исходный масштаб</translation>
    </message>
    <message>
        <source>Ctrl+0</source>
        <translation>Ctrl+0</translation>
    </message>
    <message>
        <source>More templates</source>
        <translation>Дополнительные шаблоны</translation>
    </message>
    <message>
        <source>Checked against the law as of %1</source>
        <translation>Сверено с законодательством на %1</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Открыть папку</translation>
    </message>
    <message>
        <source>Opened your copy from %1; a fresh form: File → New Document from Template</source>
        <translation>Открыт ваш экземпляр от %1; новый бланк — Файл → Новый документ по шаблону</translation>
    </message>
    <message>
        <source>Documents now go to %1; your copies in %2 are still opened from there</source>
        <translation>Документы теперь сохраняются в %1; ваши экземпляры в %2 по-прежнему открываются оттуда</translation>
    </message>
    <message>
        <source>Opened %1 in %2</source>
        <translation>Открыт файл %1 в папке %2</translation>
    </message>
    <message>
        <source>Showing results for: %1</source>
        <translation>Показаны результаты для: %1</translation>
    </message>
    <message>
        <source>Showing templates where not every word was found</source>
        <translation>Показаны шаблоны, где найдены не все слова</translation>
    </message>
    <message>
        <source>No template fits; the nearest by their text:</source>
        <translation>Подходящего шаблона нет; ближайшие по тексту:</translation>
    </message>
    <message>
        <source>Nothing found. Did you mean «%1»?</source>
        <translation>Ничего не найдено. Может быть, «%1»?</translation>
    </message>
    <message>
        <source>Nothing found. Try other words, or a part of the template&apos;s name</source>
        <translation>Ничего не найдено. Попробуйте другие слова или часть названия шаблона</translation>
    </message>
    <message>
        <source>Fill In and Open…</source>
        <translation>Заполнить и открыть…</translation>
    </message>
    <message>
        <source>Employer Requisites…</source>
        <translation>Реквизиты работодателя…</translation>
    </message>
    <message>
        <source>This template has no fields to fill in.</source>
        <translation>В этом шаблоне нет полей для заполнения.</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Документ</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Документы</translation>
    </message>
    <message>
        <source>Guidance</source>
        <translation>Пояснения</translation>
    </message>
    <message>
        <source>%1 (guidance)</source>
        <translation>%1 (пояснения)</translation>
    </message>
    <message>
        <source>Fill From Table…</source>
        <translation>Заполнить по таблице…</translation>
    </message>
    <message>
        <source>Home folder</source>
        <translation>Домашняя папка</translation>
    </message>
</context>
<context>
    <name>velmora::DocumentPrinter</name>
    <message>
        <source>Cannot write the PDF file %1: %2</source>
        <translation>Не удалось записать файл PDF %1: %2</translation>
    </message>
</context>
<context>
    <name>velmora::EmployerDialog</name>
    <message>
        <source>Remove the requisites of %1?</source>
        <translation>Удалить реквизиты: %1?</translation>
    </message>
</context>
<context>
    <name>velmora::FillDialog</name>
    <message>
        <source>Template: %1</source>
        <translation>Шаблон: %1</translation>
    </message>
    <message>
        <source>No employer&apos;s requisites are kept yet: Tools → Employer Requisites…</source>
        <translation>Реквизиты работодателя еще не заданы: Сервис → Реквизиты работодателя…</translation>
    </message>
    <message>
        <source>Employer: %1 (Tools → Employer Requisites… to change)</source>
        <translation>Работодатель: %1 (изменить: Сервис → Реквизиты работодателя…)</translation>
    </message>
    <message>
        <source>Fill In and Open</source>
        <translation>Заполнить и открыть</translation>
    </message>
</context>
<context>
    <name>velmora::FindBar</name>
    <message>
        <source>No matches</source>
        <translation>Не найдено</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 из %2</translation>
    </message>
</context>
<context>
    <name>velmora::ReadingMenus</name>
    <message>
        <source>Export as PDF</source>
        <translation>Экспорт в PDF</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>Документы PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Saved as PDF: %1</source>
        <translation>Сохранено в PDF: %1</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
</context>
<context>
    <name>FillIn</name>
    <message>
        <source>Fill In and Open</source>
        <translation>Заполнить и открыть</translation>
    </message>
</context>
<context>
    <name>BatchFillDialog</name>
    <message>
        <source>Fill From Table</source>
        <translation>Заполнить по таблице</translation>
    </message>
    <message>
        <source>&amp;Table:</source>
        <translation>&amp;Таблица:</translation>
    </message>
    <message>
        <source>A CSV, XLSX or ODS file whose first row names the columns</source>
        <translation>Файл CSV, XLSX или ODS, первая строка которого называет столбцы</translation>
    </message>
    <message>
        <source>C&amp;hoose…</source>
        <translation>&amp;Выбрать…</translation>
    </message>
    <message>
        <source>Columns of the table and the fields they fill</source>
        <translation>Столбцы таблицы и поля, которые они заполняют</translation>
    </message>
    <message>
        <source>Column</source>
        <translation>Столбец</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Поле</translation>
    </message>
    <message>
        <source>First row</source>
        <translation>Первая строка</translation>
    </message>
    <message>
        <source>&amp;Folder for the documents:</source>
        <translation>&amp;Папка для документов:</translation>
    </message>
    <message>
        <source>Ch&amp;oose…</source>
        <translation>В&amp;ыбрать…</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Отчёт</translation>
    </message>
</context>
<context>
    <name>velmora::BatchFillDialog</name>
    <message>
        <source>Fill From Table</source>
        <translation>Заполнить по таблице</translation>
    </message>
    <message>
        <source>Template: %1. One document is made for each row of the table; the employer&apos;s requisites come from Tools → Employer Requisites.</source>
        <translation>Шаблон: %1. Для каждой строки таблицы создаётся документ; реквизиты работодателя берутся из «Сервис → Реквизиты работодателя».</translation>
    </message>
    <message>
        <source>&amp;Make Documents</source>
        <translation>&amp;Создать документы</translation>
    </message>
    <message>
        <source>Tables (*.csv *.xlsx *.ods *.txt);;All files (*)</source>
        <translation>Таблицы (*.csv *.xlsx *.ods *.txt);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Folder for the documents</source>
        <translation>Папка для документов</translation>
    </message>
    <message>
        <source>The table cannot be read: line %1 — %2</source>
        <translation>Таблицу не удаётся прочитать: строка %1 — %2</translation>
    </message>
    <message>
        <source>The table cannot be read: %1</source>
        <translation>Таблицу не удаётся прочитать: %1</translation>
    </message>
    <message>
        <source>Line %1 («%2»): the file has no Kazakh letters: save it as CSV UTF-8.</source>
        <translation>Строка %1 («%2»): в файле нет казахских букв: сохраните его как CSV UTF-8.</translation>
    </message>
    <message>
        <source>Line %1 («%2»): the file&apos;s text is in the wrong encoding: save it as CSV UTF-8.</source>
        <translation>Строка %1 («%2»): текст файла записан не в той кодировке: сохраните его как CSV UTF-8.</translation>
    </message>
    <message>
        <source>Field of the column %1</source>
        <translation>Поле столбца %1</translation>
    </message>
    <message>
        <source>(ignored)</source>
        <translation>(пропускается)</translation>
    </message>
    <message>
        <source>Rows to fill in: %1.</source>
        <translation>Строк для заполнения: %1.</translation>
    </message>
    <message>
        <source>Columns that fill no field of this template are ignored: %1. Choose a field for a column by hand if it is one.</source>
        <translation>Столбцы, не заполняющие ни одного поля этого шаблона, пропускаются: %1. Если столбец всё же соответствует полю, выберите поле вручную.</translation>
    </message>
    <message>
        <source>Row %1 (line %2)</source>
        <translation>Строка %1 (строка файла %2)</translation>
    </message>
    <message>
        <source> — row %1</source>
        <translation> — строка %1</translation>
    </message>
    <message>
        <source>%1: skipped, the file %2 exists.</source>
        <translation>%1: пропущена, файл %2 уже есть.</translation>
    </message>
    <message>
        <source>%1: refused. %2</source>
        <translation>%1: отклонена. %2</translation>
    </message>
    <message>
        <source>Choose the folder for the documents.</source>
        <translation>Выберите папку для документов.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created: %2</source>
        <translation>Папку %1 не удаётся создать: %2</translation>
    </message>
    <message>
        <source>Made %1, refused %2, skipped because the file exists %3, in %4.</source>
        <translation>Создано: %1, отклонено: %2, пропущено, так как файл уже есть: %3; папка %4.</translation>
    </message>
    <message>
        <source>Stopped before row %1.</source>
        <translation>Остановлено перед строкой %1.</translation>
    </message>
</context>
</TS>
