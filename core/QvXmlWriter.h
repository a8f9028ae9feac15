#pragma once

#include <JuceHeader.h>
#include <array>

/** Writes XML text straight into a stream, in the single-line layout and with the escaping of
    juce::XmlElement::writeTo.

    The state is written this way because building an XmlElement first searches the element's attribute
    list for every attribute added, which for the state's thousands of attributes costs more than all the
    rest of a save. Elements are opened and closed in nesting order; an element's attributes are written
    right after it is opened, before its first child. Any thread; one writer per stream. The text reaches
    the stream in large pieces: all of it by the time the outermost element is closed (or the writer
    goes), so write to the stream directly only before the first element or after the last.
*/
class QvXmlWriter
{
public:
    explicit QvXmlWriter(juce::OutputStream& out);
    ~QvXmlWriter();

    /** The XML declaration and the space that follows it on a single line. */
    void writeDeclaration();

    /** Opens an element; tagName is a legal XML name. */
    void openElement(const juce::String& tagName);
    /** An attribute of the element just opened; name is a legal XML name, value any text. */
    void writeAttribute(const juce::String& name, const juce::String& value);
    /** A number attribute, in the text formatFloat gives. */
    void writeAttribute(const juce::String& name, float value);
    /** Closes the innermost open element ("/>" when it has no children). */
    void closeElement();
    /** A whole element that another writer wrote (with no declaration), as the next child of the open
        element, or as the root when none is open. */
    void writeElementText(const juce::MemoryBlock& element);

    /** The shortest text that reads back as exactly value through JUCE's number parser (which reads a
        double, as every reader of ours does before narrowing to float). */
    static juce::String formatFloat(float value);

private:
    void finishStartTag();
    void writeRaw(const juce::String& text);
    void writeEscaped(const juce::String& text);
    /** Appends bytes to the pending text. A state's thousands of small writes each cost a stream call. */
    void put(const char* bytes, size_t numBytes);
    void put(char c);
    void flush();

    juce::OutputStream& out;
    juce::StringArray openTags;
    bool startTagOpen = false;
    std::array<char, 4096> pending;
    size_t numPending = 0;

    JUCE_DECLARE_NON_COPYABLE(QvXmlWriter)
};
