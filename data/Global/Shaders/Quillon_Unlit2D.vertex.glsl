// Textured two-dimensional geometry: positions through the renderer's matrix stack, texture coordinates and
// colours as given.
#version 120

uniform mat4 u_mvpMatrix;
uniform float u_time;
uniform int u_genericInt;

attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoords;

varying vec4 v_color;
varying vec2 v_texCoords;

void main()
{
    v_color = a_color;
    v_texCoords = a_texCoords;
    gl_Position = u_mvpMatrix * vec4(a_position, 0.0, 1.0);
}
