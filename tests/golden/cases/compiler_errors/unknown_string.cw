suspend "text"
